#pragma once

#include <optional>

#include "dialogs/SettingsDialogLogic.h"
#include "win/Win32Dialog.h"

namespace kelvex {

class CConfigFile;
class IMessageSink;

// The settings dialog (template 144) over SettingsDialogLogic, on `settings`, a copy of the
// program's: each change goes into it at once and "Save settings" writes it to its file.
// RunModal is true when the user ended the dialog with OK.
class Win32SettingsDialog final : public Win32Dialog {
public:
    Win32SettingsDialog(CConfigFile& settings, IMessageSink& messages);

private:
    void OnInitDialog() override;

    CConfigFile& m_settings;
    IMessageSink& m_messages;
    std::optional<SettingsDialogLogic> m_logic;  // made with the window, which owns its boxes
};

}  // namespace kelvex
