#include "win/Win32SettingsDialog.h"

#include <commctrl.h>

#include "dialogs/SettingsNumberFields.h"

namespace kelvex {

Win32SettingsDialog::Win32SettingsDialog(CConfigFile& settings, IMessageSink& messages)
    : Win32Dialog(kSettingsDialogTemplate), m_settings(settings), m_messages(messages) {}

void Win32SettingsDialog::OnInitDialog() {
    UseColors(Colors::PanelWithFields);
    for (const ControlTemplate& control : Template().controls) {
        if (control.kind == ControlKind::PushButton) UseTextButton(control.id);
    }
    for (const NumberFieldIds& field : kSettingsNumberFields) {
        ::SendMessageW(Control(field.editId), EM_LIMITTEXT,
                       static_cast<WPARAM>(NumberFieldLength(field.setting)), 0);
        // The range only points the arrows: up counts up. The number, its range and its
        // wrapping are the logic's.
        ::SendMessageW(Control(field.spinId), UDM_SETRANGE32, 0, 1);
    }
    m_logic.emplace(View(), m_messages, Window());
    m_logic->SetConfig(&m_settings);
    UseLogic(*m_logic);
    m_logic->Open();
}

}  // namespace kelvex
