/*
 * Turns a DialogTemplate into Qt widgets. The window flags, size and border come from the
 * template's style bits. Each control entry then becomes a widget, either from the caller's
 * factory or from MakeStandardControl, and is marked with its id and template index as properties.
 * The lookup functions later scan the dialog's direct children for those properties, so they find
 * only widgets that BuildDialog parented to the dialog.
 */
#include "DialogBuilder.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QValidator>

#include "Artwork.h"
#include "DialogUnits.h"
#include "controls/CCheckBox.h"
#include "controls/CGroupBox.h"
#include "dialogs/StandInFont.h"

namespace kelvex {
namespace {

// True when any bit of `bit` is set in `style`.
bool Has(std::uint32_t style, std::uint32_t bit) { return (style & bit) != 0; }

// Turns every letter into lower case as it is typed or set, like an edit field with the
// lower-case style. QLineEdit runs its validator for setText too.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Always returns Acceptable: it never rejects input, only rewrites it, so typing "AbC" leaves
    // "abc" in the field.
    State validate(QString& input, int& /*pos*/) const override {
        input = input.toLower();
        return Acceptable;
    }
};

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
    // QPlainTextEdit gets its template text here because ApplyText has no branch for it; the digit
    // and lower-case styles apply to single-line edits only.
    if (Has(control.style, StyleMultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(Has(control.style, StyleReadOnly));
        edit->setVerticalScrollBarPolicy(Has(control.style, StyleVerticalScroll)
                                             ? Qt::ScrollBarAlwaysOn
                                             : Qt::ScrollBarAsNeeded);
        edit->setPlainText(QString::fromUtf8(control.text));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(Has(control.style, StyleReadOnly));
    // Digits-only wins when both bits are set; the pattern also matches the empty string, so the
    // field can be cleared.
    if (Has(control.style, StyleDigitsOnly)) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    } else if (Has(control.style, StyleLowerCase)) {
        edit->setValidator(new LowerCaseValidator(edit));
    }
    return edit;
}

QWidget* MakeStandardControl(const ControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
        case ControlKind::StaticText: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::Picture: {
            auto* picture = new QLabel(parent);
            picture->setPixmap(LoadBitmap(control.bitmapId));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return picture;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(parent);
            // Auto-default follows the default bit, so a non-default button does not become the
            // default when it takes the focus.
            const bool isDefault = Has(control.style, StyleDefaultButton);
            button->setAutoDefault(isDefault);
            button->setDefault(isDefault);
            return button;
        }
        case ControlKind::Edit:
            return MakeEdit(control, parent);
        case ControlKind::CheckBox:
            return new CCheckBox(parent);
        case ControlKind::GroupBox:
            return new CGroupBox(parent);
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSortingEnabled(Has(control.style, StyleSorted));
            return list;
        }
        case ControlKind::TreeView: {
            auto* tree = new QTreeWidget(parent);
            tree->setColumnCount(1);
            tree->setHeaderHidden(true);
            tree->setRootIsDecorated(Has(control.style, StyleTreeLinesAtRoot));
            tree->setSelectionMode(QAbstractItemView::SingleSelection);
            tree->setDragDropMode(QAbstractItemView::NoDragDrop);
            return tree;
        }
        case ControlKind::Spin: {
            auto* spin = new QSpinBox(parent);
            spin->setWrapping(Has(control.style, StyleSpinWrap));
            return spin;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            // With a range of 0 to 1000, a value of 250 fills a quarter of the bar and 1000 fills
            // it.
            bar->setRange(0, 1000);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::ListView:
            return new QTableView(parent);  // its dialog gives it a model
    }
    // Reached only for a kind value outside the enumerators, which then gets a plain empty widget.
    return new QWidget(parent);
}

void ApplyText(QWidget* widget, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A picture label keeps its pixmap, because setting text on a QLabel replaces the pixmap.
        if (label->pixmap().isNull()) label->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
}

// Decorative kinds never take the focus; the rest take it by Tab and by click, unless
// StyleNoTabStop leaves them click focus only.
Qt::FocusPolicy FocusPolicyFor(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::StaticText:
        case ControlKind::Picture:
        case ControlKind::GroupBox:
        case ControlKind::ProgressBar:
            return Qt::NoFocus;
        default:
            return Has(control.style, StyleNoTabStop) ? Qt::ClickFocus : Qt::StrongFocus;
    }
}

// Draws the one-pixel frame of a dialog with a thin border around its client area.
class ThinBorderPainter : public QObject {
public:
    using QObject::QObject;
    // Returns false so that the dialog still gets its paint event. The rectangle is one pixel
    // smaller on the right and bottom because a one-pixel drawRect covers width plus one pixels.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* dialog = static_cast<QWidget*>(watched);
            QPainter painter(dialog);
            painter.setPen(Qt::black);
            painter.drawRect(dialog->rect().adjusted(0, 0, -1, -1));
        }
        return false;
    }
};

Qt::WindowFlags WindowFlagsFor(const DialogTemplate& dialogTemplate) {
    const std::uint32_t style = dialogTemplate.style;
    // Without a caption the window is frameless and the system-menu and minimize bits are ignored;
    // with one, CustomizeWindowHint drops every title-bar button not asked for.
    Qt::WindowFlags flags = Has(style, DialogAppWindow) ? Qt::Window : Qt::Dialog;
    if (!Has(style, DialogCaption)) return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Has(style, DialogSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Has(style, DialogMinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// The dialog's direct child whose property `name` holds `value`.
QWidget* ChildMarked(const QWidget* dialog, const char* name, int value) {
    // Only direct children are searched and the first match in child order wins; a child without
    // the property is skipped rather than read as 0.
    if (dialog == nullptr) return nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant mark = child->property(name);
        if (mark.isValid() && mark.toInt() == value) return child;
    }
    return nullptr;
}

}  // namespace

QFont DialogFont() {
    QFont font(QString::fromUtf8(kStandInFontFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kStandInFontPixels);
    return font;
}

void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                 const ControlFactory& factory) {
    dialog.setWindowFlags(WindowFlagsFor(dialogTemplate));
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    // Without a caption no window manager frames the dialog, so a thin border is its own:
    // a margin around the client area, which keeps the template's size.
    const int border = Has(dialogTemplate.style, DialogThinBorder) ? 1 : 0;
    // With a thin border the margin is 1 on each side, so a 200x100 client area gives a 202x102
    // dialog.
    dialog.setContentsMargins(border, border, border, border);
    const QSize size = DialogClientSize(dialogTemplate).grownBy(dialog.contentsMargins());
    if (Has(dialogTemplate.style, DialogResizable)) {
        dialog.resize(size);
    } else {
        // A fixed size stops the user from resizing a layout placed entirely by absolute
        // rectangles.
        dialog.setFixedSize(size);
    }
    if (border != 0) dialog.installEventFilter(new ThinBorderPainter(&dialog));
    dialog.setFont(DialogFont());

    int index = 0;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // An empty factory is never called, and a factory that returns nullptr falls back to the
        // standard widget for that entry.
        QWidget* widget = factory ? factory(control, &dialog) : nullptr;
        if (widget == nullptr) widget = MakeStandardControl(control, &dialog);
        // Re-parenting makes the dialog the direct parent even if the factory used another one,
        // which the direct-children lookups rely on.
        widget->setParent(&dialog);
        // Controls without an id are named by template index with an underscore, so "control_3"
        // cannot clash with "control3" for id 3.
        widget->setObjectName(control.id == kNoControlId
                                  ? QStringLiteral("control_%1").arg(index)
                                  : QStringLiteral("control%1").arg(control.id));
        widget->setProperty(kControlIdProperty, control.id);
        // The index counts every entry, including those without an id, so it matches the position
        // in dialogTemplate.controls.
        widget->setProperty(kTemplateIndexProperty, index);
        widget->setFont(DialogFont());
        ApplyText(widget, QString::fromUtf8(control.text));
        widget->setFocusPolicy(FocusPolicyFor(control));
        widget->setEnabled(!Has(control.style, StyleDisabled));
        // Template rectangles are in dialog units; DluToPixels converts them, and the border
        // offset moves each control right and down by one inside the frame.
        widget->setGeometry(DluToPixels(control.rect).translated(border, border));
        widget->show();
        ++index;
    }
}

QWidget* ControlById(const QWidget* dialog, int id) {
    return ChildMarked(dialog, kControlIdProperty, id);
}

QWidget* ControlByTemplateIndex(const QWidget* dialog, int index) {
    return ChildMarked(dialog, kTemplateIndexProperty, index);
}

int ControlId(const QWidget* control) {
    // A null widget and a widget not built from a template both give kNoControlId.
    if (control == nullptr) return kNoControlId;
    const QVariant value = control->property(kControlIdProperty);
    return value.isValid() ? value.toInt() : kNoControlId;
}

bool IsEnterKey(const QKeyEvent& event) {
    // Key_Return is the main keyboard's key, Key_Enter the keypad's.
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace kelvex
