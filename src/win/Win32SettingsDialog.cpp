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
    m_logic->Open();
}

bool Win32SettingsDialog::OnCommand(int id, int code) {
    if (code == EN_CHANGE) {
        m_logic->Edited(id);
    } else if (code == BN_CLICKED && id == IDOK) {
        m_logic->Add();  // Enter where no button has the focus adds the mask in the field
    } else if (code == BN_CLICKED) {
        m_logic->Clicked(id);
    } else {
        return false;
    }
    return true;
}

bool Win32SettingsDialog::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != UDN_DELTAPOS) return false;
    m_logic->Stepped(static_cast<int>(header.idFrom),
                     reinterpret_cast<const NMUPDOWN&>(header).iDelta);
    result = TRUE;  // the arrows move nothing themselves
    return true;
}

}  // namespace kelvex
