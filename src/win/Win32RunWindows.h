#pragma once

#include <windows.h>

#include <optional>

#include "dialogs/WindowRunWatcher.h"

namespace kelvex {

// The program's native windows while a run goes on: they repaint and can be moved or closed,
// but take no clicks or keys until it ends; its progress window, a Win32ProgressWindow over
// the owner (centred on the screen without one), alone takes them.
class Win32RunWindows final : public IRunWindows {
public:
    explicit Win32RunWindows(HWND owner = nullptr) : m_owner(owner) {}

    // The window the progress window belongs to; may be null.
    void SetOwner(HWND owner) { m_owner = owner; }

    std::unique_ptr<IProgressWindow> ShowProgressWindow(RunKind kind, RunEffect effect,
                                                        std::function<void()> cancel) override;
    bool HandleEvents(std::chrono::milliseconds time, IProgressWindow* progress) override;
    void Quit() override;

private:
    HWND m_owner;
    std::optional<int> m_quitCode;  // the program was asked to quit during the run
};

}  // namespace kelvex
