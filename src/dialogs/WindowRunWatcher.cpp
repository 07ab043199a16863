/*
 * Runs one background job at a time while a window's event loop keeps going: Watch starts the work
 * on a BackgroundRun and hands the windows their events in short slices until it ends, showing a
 * progress window once the run has lasted long enough and refreshing it on a timer. RequestStop
 * reaches the same run through m_run.
 */
#include "dialogs/WindowRunWatcher.h"

#include "app/ProgressTexts.h"
#include "dialogs/BackgroundRun.h"
#include "dialogs/ProgressWindowLogic.h"

namespace kelvex {

WindowRunWatcher::WindowRunWatcher(IRunWindows& windows, ProgressClock clock)
    : m_windows(windows), m_clock(clock) {}

void WindowRunWatcher::Watch(RunKind kind, CPurgeEngine& engine,
                             const std::function<void()>& work) {
    // Read before the run starts: the engine is the worker's from then on.
    const RunEffect effect = EffectOf(engine);
    BackgroundRun run;
    // m_run points at this local run only while Watch is under way, so a close box's RequestStop
    // can reach it; it is cleared before the run goes out of scope.
    m_run = &run;
    std::unique_ptr<IProgressWindow> window;
    bool quit = false;
    const auto started = m_clock();
    auto figuresDue = started;  // once the window shows
    run.Start(engine, work);
    while (!run.Finished()) {
        // A quit request only asks the run to stop; the loop keeps handling events until the
        // worker has really finished.
        if (!m_windows.HandleEvents(kEndSeenWithin, window.get())) {
            quit = true;
            run.RequestStop();
        }
        const auto now = m_clock();
        if (!window && ProgressWindowLogic::ShouldShow(now - started, run.Finished())) {
            window = m_windows.ShowProgressWindow(kind, effect, [&run] { run.RequestStop(); });
            // Setting figuresDue to now makes the first Update happen in this same pass, so the
            // window never shows empty figures.
            figuresDue = now;
        }
        if (window && now >= figuresDue) {
            window->Update(run.Figures());
            figuresDue = now + ProgressWindowLogic::kRefreshEvery;
        }
    }
    run.Wait();
    window.reset();
    m_run = nullptr;
    // Quit is passed on only after the worker has ended and its window is gone.
    if (quit) m_windows.Quit();
}

void WindowRunWatcher::RequestStop() {
    if (m_run != nullptr) m_run->RequestStop();
}

}  // namespace kelvex
