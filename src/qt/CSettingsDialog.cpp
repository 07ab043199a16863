/*
 * Builds the settings window from its template, with CNumberSpin in place of each spin control. It
 * then pairs each spin with its number field, fixes the mask list's scrolling, makes the push
 * buttons image buttons and colours the window. Only after that does ConnectControls route user
 * actions to SettingsDialogLogic. Showing the window asks the logic to fill the controls.
 */
#include "qt/CSettingsDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <initializer_list>

#include "dialogs/SettingsNumberFields.h"
#include "qt/CNumberSpin.h"
#include "qt/ControlEvents.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/QtMessageSink.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {

namespace {

using Logic = SettingsDialogLogic;

}  // namespace

CSettingsDialog::CSettingsDialog(QWidget* parent, IMessageSink* messages)
    : QDialog(parent),
      m_logic(m_view, messages != nullptr ? *messages : QtMessageSink::Instance(), this) {
    const DialogTemplate& layout = GetDialogTemplate(kSettingsDialogTemplate);
    // The factory returns nullptr for every kind but Spin, which leaves BuildDialog to make its
    // standard widget for them.
    BuildDialog(*this, layout, [](const ControlTemplate& control, QWidget* owner) -> QWidget* {
        if (control.kind != ControlKind::Spin) return nullptr;
        return new CNumberSpin(owner);
    });
    SetUpControls();
    ApplyColors();
    ConnectControls(*this, layout, m_logic);
}

CSettingsDialog::~CSettingsDialog() = default;

void CSettingsDialog::SetUpControls() {
    for (const NumberFieldIds& field : kSettingsNumberFields) {
        auto* spin = ControlAs<CNumberSpin>(this, field.spinId);
        auto* edit = ControlAs<QLineEdit>(this, field.editId);
        // The arrows never take the focus: the arrow keys step them from their fields.
        spin->setFocusPolicy(Qt::NoFocus);
        // Each spin is paired with the edit of the same field, and the edit's length limit comes
        // from NumberFieldLength for that field's setting.
        spin->SetBuddy(edit);
        edit->setMaxLength(NumberFieldLength(field.setting));
    }
    // The mask list scrolls up and down only; a long mask is cut at the list's edge.
    auto* masks = ControlAs<QListWidget>(this, Logic::kMaskListId);
    masks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    masks->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    masks->setTextElideMode(Qt::ElideNone);
    for (const ControlTemplate& control : GetDialogTemplate(kSettingsDialogTemplate).controls) {
        if (control.kind == ControlKind::PushButton) {
            // Every push button of the template, whatever its id, becomes a CImageButton set up
            // for text.
            CImageButton::Attach(this, control.id)->UseTextSetUp();
        }
    }
}

void CSettingsDialog::ApplyColors() {
    UsePanelColors(*this);
    // Every field, list and check box.
    for (const ControlTemplate& control : GetDialogTemplate(kSettingsDialogTemplate).controls) {
        if (control.kind == ControlKind::Edit || control.kind == ControlKind::ListBox ||
            control.kind == ControlKind::CheckBox) {
            UseFieldColors(*ControlAs<QWidget>(this, control.id));
        }
    }
}

void CSettingsDialog::setVisible(bool visible) {
    // Only the change from hidden to shown calls Open, so calling setVisible(true) on a dialog
    // already shown does not refill the controls. Open runs before the window actually appears.
    if (visible && !isVisible()) m_logic.Open();
    QDialog::setVisible(visible);
}

}  // namespace kelvex
