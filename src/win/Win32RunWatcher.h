#pragma once

#include <windows.h>

#include "app/RunWatcher.h"

namespace kelvex {

class BackgroundRun;

// Runs Purge and Delete on a worker thread while the program's windows stay alive: they
// repaint and can be moved or closed, but take no clicks or keys until the run ends. A run
// that lasts longer than half a second gets a native progress window over the owner
// (centred on the screen without one), whose Cancel stops it.
class Win32RunWatcher final : public IRunWatcher {
public:
    explicit Win32RunWatcher(HWND owner = nullptr) : m_owner(owner) {}

    // The window the progress window belongs to; may be null.
    void SetOwner(HWND owner) { m_owner = owner; }

    void Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) override;

    // Asks the run under way, if any, to stop.
    void RequestStop();

private:
    HWND m_owner;
    BackgroundRun* m_run = nullptr;  // while Watch runs
};

}  // namespace kelvex
