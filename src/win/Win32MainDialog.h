#pragma once

#include <memory>

#include "dialogs/MainDialogLogic.h"
#include "win/Win32Dialog.h"
#include "win/Win32RunWindows.h"

namespace kelvex {

class CConfigFile;
class IMainDialogWindows;
class IMessageSink;

// The window of the window mode as a native dialog: MainDialogLogic decides what each control
// does; this class draws its state.
class Win32MainDialog final : public Win32Dialog {
public:
    // Reads the settings at once, answering a missing or outdated file before any window shows.
    // The buttons open `windows` (which must outlive this dialog), or the program's own when
    // null.
    explicit Win32MainDialog(IMessageSink& messages, IMainDialogWindows* windows = nullptr);
    ~Win32MainDialog() override;

    const CConfigFile& Config() const { return m_logic.Config(); }

    // Purge and Delete reach the files through `fileSystem` (tests slow it down).
    void UseFileSystem(IFileSystem& fileSystem) { m_logic.RunOn(fileSystem); }

private:
    void OnInitDialog() override;
    void OnDpiChanged() override;
    void UseFieldFont();
    bool OnCommand(int id, int code) override;

    std::unique_ptr<IMainDialogWindows> m_ownWindows;
    IMainDialogWindows& m_windows;
    MainDialogLogic m_logic;
    Win32RunWindows m_runWindows;
    WindowRunWatcher m_runWatcher{m_runWindows};
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    HFONT m_fieldFont = nullptr;
};

}  // namespace kelvex
