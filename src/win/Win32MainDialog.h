#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dialogs/MainDialogLogic.h"
#include "win/Win32Dialog.h"
#include "win/Win32RunWatcher.h"

namespace kelvex {

class CConfigFile;
class IMessageSink;

// The dialogs the main window opens that are built apart from it. One left empty makes its
// button do nothing.
struct Win32MainDialogChildren {
    // The folder picker over `owner`, opened at `initialPath`: the chosen folder, or nothing.
    std::function<std::optional<std::string>(HWND owner, const std::string& initialPath)>
        pickFolder;
    // The settings dialog over `owner` working on `settings`: true when it ended with OK.
    std::function<bool(HWND owner, CConfigFile& settings)> editSettings;
};

// The window of the window mode as a native dialog: MainDialogLogic decides what each control
// does; this class shows its state, opens the other windows and hands it the user's actions.
class Win32MainDialog final : public Win32Dialog {
public:
    // Reads the settings at once, answering a missing or outdated file before any window shows.
    Win32MainDialog(IMessageSink& messages, Win32MainDialogChildren children);
    ~Win32MainDialog() override;

    const CConfigFile& Config() const { return m_logic.Config(); }

    // Purge and Delete reach the files through `fileSystem` (tests slow it down).
    void UseFileSystem(IFileSystem& fileSystem) { m_logic.RunOn(fileSystem); }

private:
    void OnInitDialog() override;
    void OnDpiChanged() override;
    void UseFieldFont();
    bool OnCommand(int id, int code) override;
    void OnClicked(int id);

    IMessageSink& m_messages;
    Win32MainDialogChildren m_children;
    MainDialogLogic m_logic;
    Win32RunWatcher m_runWatcher;
    bool m_endAfterRun = false;  // the window was closed while a run went on
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    HFONT m_fieldFont = nullptr;
};

}  // namespace kelvex
