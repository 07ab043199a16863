#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/RunWatcher.h"
#include "engine/RunProgress.h"

namespace kelvex {

class BackgroundRun;

// A progress window as a window system shows it, with ProgressWindowLogic behind it.
class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    virtual void Update(const ProgressFigures& figures) = 0;
};

// What a window system does for a run started from its windows (WindowRunWatcher).
class IRunWindows {
public:
    // Shows the progress window of a run over the windows' owner (centred on the screen
    // without one); its Cancel calls `cancel`.
    virtual std::unique_ptr<IProgressWindow> ShowProgressWindow(RunKind kind, RunEffect effect,
                                                                std::function<void()> cancel) = 0;
    // Handles the windows' events for up to `time`: they repaint and can be moved, but only
    // `progress` (one this object showed; null before it shows) takes clicks and keys, so
    // that no second run starts meanwhile. False when the program was asked to quit.
    virtual bool HandleEvents(std::chrono::milliseconds time, IProgressWindow* progress) = 0;
    // Passes on the request to quit that HandleEvents took in.
    virtual void Quit() = 0;

protected:
    ~IRunWindows() = default;
};

// Watches the runs a window starts; the window may ask the run under way to stop meanwhile
// (its close box).
class IWindowRunWatcher : public IRunWatcher {
public:
    // Asks the run under way, if any, to stop.
    virtual void RequestStop() = 0;

protected:
    ~IWindowRunWatcher() = default;
};

// Runs Purge and Delete on a worker thread (BackgroundRun) while the windows stay alive
// (IRunWindows). A run still going after ProgressWindowLogic::kShowAfter gets a progress
// window, which shows the run's figures at once and again every
// ProgressWindowLogic::kRefreshEvery, and whose Cancel stops the run. A request to quit
// stops the run and is passed on once it has ended.
class WindowRunWatcher final : public IWindowRunWatcher {
public:
    // How soon the end of a run is seen, so that a short run ends with hardly a wait.
    static constexpr std::chrono::milliseconds kEndSeenWithin{20};

    // `clock` times the window (tests give their own).
    explicit WindowRunWatcher(IRunWindows& windows, ProgressClock clock = &SteadyNow);

    void Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) override;
    void RequestStop() override;

private:
    IRunWindows& m_windows;
    ProgressClock m_clock;
    BackgroundRun* m_run = nullptr;  // while Watch runs
};

}  // namespace kelvex
