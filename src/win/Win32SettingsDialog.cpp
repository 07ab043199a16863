#include "win/Win32SettingsDialog.h"

#include <commctrl.h>

namespace kelvex {
namespace {

using Logic = SettingsDialogLogic;

constexpr int kNumberLength = 2;  // the versions and days fields hold up to 99

}  // namespace

Win32SettingsDialog::Win32SettingsDialog(CConfigFile& settings, IMessageSink& messages)
    : Win32Dialog(kSettingsDialogTemplate), m_settings(settings), m_messages(messages) {}

void Win32SettingsDialog::OnInitDialog() {
    UseColors(Colors::PanelWithFields);
    for (const ControlTemplate& control : Template().controls) {
        if (control.kind == ControlKind::PushButton) UseTextButton(control.id);
    }
    for (const int id : {Logic::kVersionsEditId, Logic::kDaysEditId}) {
        ::SendMessageW(Control(id), EM_LIMITTEXT, kNumberLength, 0);
    }
    // The range only points the arrows: up counts up. The number, its range and its wrapping
    // are the logic's.
    for (const int id : {Logic::kVersionsSpinId, Logic::kDaysSpinId}) {
        ::SendMessageW(Control(id), UDM_SETRANGE32, 0, 1);
    }
    m_logic.emplace(View(), m_messages, Window());
    m_logic->SetConfig(&m_settings);
    UseLogic(*m_logic);
    m_logic->Open();
}

}  // namespace kelvex
