#pragma once

// Builds a dialog's child widgets from its template, so that every dialog has exactly the
// layout, texts and ids of its template and code and tests find each control by its id.
//
//   class CAboutDialog : public QDialog {
//       CAboutDialog() { BuildDialog(*this, GetDialogTemplate(kAboutDialogTemplate), factory); }
//   };
//   auto* ok = ControlAs<QAbstractButton>(&dialog, AboutDialogIds::kOkId);
//
// Widgets made for each kind of control (unless the factory supplies one):
//   StaticText -> QLabel (word-wrapped, top-left; plain text)
//   Picture    -> QLabel showing LoadBitmap(bitmapId) in its top-left corner
//   PushButton -> QPushButton (StyleDefaultButton: the dialog's default button; the others
//                 are not auto-default, Enter presses only the default button)
//   Edit       -> QLineEdit, or QPlainTextEdit with StyleMultiLine
//                 (StyleDigitsOnly: a validator for 0-9; StyleLowerCase: a validator that turns
//                 letters into lower case, also for setText; StyleReadOnly)
//   CheckBox   -> CCheckBox (a click anywhere in the rectangle toggles it)
//   GroupBox   -> CGroupBox (the title on the frame's top line; a sibling of the controls
//                 inside it, as in the template)
//   ListBox    -> QListWidget (single selection; StyleSorted enables sorting)
//   TreeView   -> QTreeWidget (one column, no header)
//   Spin       -> QSpinBox (the settings dialog couples it with its buddy field)
//   ListView   -> QTableView (its dialog gives it a model)
// Every widget gets: the template's pixel rectangle (DialogUnits) in the client area, its
// text, the dialog font, the property kControlIdProperty = id and kTemplateIndexProperty =
// its index in the template, the object name "control<id>" (or "control_<index>" for
// kNoControlId), focus policy (tab stop unless StyleNoTabStop; labels, pictures and group
// boxes take no focus) and the enabled state (StyleDisabled). Widgets are created in
// template order, which is also the tab order and the stacking order (later controls lie
// above earlier ones).

#include <functional>

#include <QFont>
#include <QKeyEvent>
#include <QWidget>

#include "dialogs/DialogTemplate.h"

class QDialog;

namespace kelvex {

inline constexpr char kControlIdProperty[] = "kelvexControlId";
inline constexpr char kTemplateIndexProperty[] = "kelvexTemplateIndex";

// Makes the widget for one control, parented to `parent`, or returns nullptr to let the builder
// make its standard widget. The builder then applies the rectangle, text (QAbstractButton,
// QLabel, QLineEdit, QGroupBox), font, id, focus policy and enabled state to whatever is
// returned, so a dialog can put its own button class in place of QPushButton by id.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// The font that stands in for the templates' 8-point dialog font: DejaVu Sans Condensed at
// 10 pixels, whose widths and x-height come closest to the texts the templates were laid out
// for, so every text fits its fixed rectangle on every screen (a size in pixels does not
// grow with the desktop's dots per inch, and neither does the geometry).
QFont DialogFont();

// Sets the dialog's client size (fixed unless DialogResizable), caption, window flags and font
// from the template and creates its controls (see above). Call once, in the dialog's constructor.
// The client area is the dialog's contentsRect(): all of it, except inside the one-pixel frame that
// the dialog draws itself with DialogThinBorder.
void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                 const ControlFactory& factory = {});

// The control of `dialog` with this id (the first one for ids used twice), or nullptr.
QWidget* ControlById(const QWidget* dialog, int id);

// The control made from entry `index` of the template, or nullptr. Reaches controls without
// an id (background pictures, group boxes, labels).
QWidget* ControlByTemplateIndex(const QWidget* dialog, int index);

// ControlById cast to the widget class, or nullptr when the control is not one.
template <typename Widget>
Widget* ControlAs(const QWidget* dialog, int id) {
    return qobject_cast<Widget*>(ControlById(dialog, id));
}

// The id a control was built with, or kNoControlId.
int ControlId(const QWidget* control);

// Return or the keypad's Enter: the key that commits or adds in the program's dialogs.
bool IsEnterKey(const QKeyEvent& event);

}  // namespace kelvex
