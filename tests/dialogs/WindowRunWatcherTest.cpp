// How a run started from a window is watched, on a clock of the test's own: no progress
// window for a short run, a window after half a second showing the figures at once and then
// every tenth of a second, its Cancel and the window's close box stopping the run, a request
// to quit stopping it and passed on after it, and the engine free of the run afterwards.
#include "dialogs/WindowRunWatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dialogs/ProgressWindowLogic.h"
#include "engine/CPurgeEngine.h"

namespace kelvex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The test's clock, moved on by the windows' event handling alone.
Clock::time_point testNow;
Clock::time_point TestNow() { return testNow; }
std::chrono::milliseconds Elapsed(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(testNow - since);
}

// Windows that take `time` of the test's clock for each round of events, once the run has
// made its report and until `clockStopped`; `during` acts at each round with the time since
// the run began.
class FakeRunWindows final : public IRunWindows {
public:
    struct Window final : IProgressWindow {
        Window(FakeRunWindows& windows, std::function<void()> onCancel)
            : owner(windows), cancel(std::move(onCancel)) {}
        void Update(const ProgressFigures& figures) override {
            owner.updates.push_back(Elapsed(owner.started));
            owner.lastFigures = figures;
        }
        FakeRunWindows& owner;
        std::function<void()> cancel;
    };

    std::unique_ptr<IProgressWindow> ShowProgressWindow(RunKind kind, RunEffect effect,
                                                        std::function<void()> cancel) override {
        shownAt.push_back(Elapsed(started));
        shownFor = {kind, effect};
        auto window = std::make_unique<Window>(*this, std::move(cancel));
        shown = window.get();
        return window;
    }
    bool HandleEvents(std::chrono::milliseconds time, IProgressWindow* progress) override {
        EXPECT_EQ(progress, shown);
        waits.push_back(time);
        while (!runReported) std::this_thread::sleep_for(1ms);
        if (!clockStopped) testNow += time;
        return during ? during(Elapsed(started)) : true;
    }
    void Quit() override { quitsAfterRun.push_back(runEnded); }

    Clock::time_point started = testNow;
    std::function<bool(std::chrono::milliseconds elapsed)> during;  // false: a request to quit
    std::vector<std::chrono::milliseconds> shownAt;
    std::vector<std::chrono::milliseconds> updates;
    std::vector<std::chrono::milliseconds> waits;
    ProgressFigures lastFigures;
    Window* shown = nullptr;  // while the watcher holds it
    std::pair<RunKind, RunEffect> shownFor{};
    bool clockStopped = false;
    std::atomic<bool> runReported{false};
    std::atomic<bool> runEnded{false};
    std::vector<bool> quitsAfterRun;
};

// A run on the worker thread that reports `figures` and goes on until it is released or
// asked to stop: whether it was stopped.
struct HeldRun {
    std::atomic<bool> released{false};
    std::atomic<bool> stopped{false};

    // Ends the run; the test's clock stands still from now on, so that the watcher sees the
    // end at this time.
    void Release(FakeRunWindows& windows) {
        windows.clockStopped = true;
        released = true;
    }

    std::function<void()> Work(CPurgeEngine& engine, FakeRunWindows& windows,
                               ProgressFigures figures) {
        return [this, &engine, &windows, figures] {
            engine.options.progress->OnProgress(figures);
            windows.runReported = true;
            while (!released && !engine.options.stopRequest->Requested()) {
                std::this_thread::sleep_for(1ms);
            }
            stopped = !released;
            windows.runEnded = true;
        };
    }
};

class WindowRunWatcherTest : public ::testing::Test {
protected:
    void Watch(HeldRun& run, ProgressFigures figures = {}) {
        watcher.Watch(RunKind::Delete, engine, run.Work(engine, windows, figures));
    }

    CPurgeEngine engine;
    FakeRunWindows windows;
    WindowRunWatcher watcher{windows, &TestNow};
};

TEST_F(WindowRunWatcherTest, ARunEndingWithinHalfASecondShowsNoWindow) {
    HeldRun run;
    windows.during = [&](std::chrono::milliseconds elapsed) {
        if (elapsed == 400ms) run.Release(windows);
        return true;
    };
    Watch(run);
    EXPECT_FALSE(run.stopped);
    EXPECT_TRUE(windows.shownAt.empty());
    for (const std::chrono::milliseconds wait : windows.waits) {
        EXPECT_EQ(wait, WindowRunWatcher::kEndSeenWithin);
    }
    // The engine outlives the run, which leaves it nothing of its own.
    EXPECT_EQ(engine.options.progress, nullptr);
    EXPECT_EQ(engine.options.stopRequest, nullptr);
}

TEST_F(WindowRunWatcherTest, ALongRunShowsItsWindowAfterHalfASecondWithFiguresEveryTenth) {
    HeldRun run;
    windows.during = [&](std::chrono::milliseconds elapsed) {
        if (elapsed == 1000ms) run.Release(windows);
        return true;
    };
    const ProgressFigures figures{2, 7, std::nullopt, "sub"};
    Watch(run, figures);
    EXPECT_FALSE(run.stopped);
    ASSERT_EQ(windows.shownAt, std::vector{ProgressWindowLogic::kShowAfter});
    EXPECT_EQ(windows.shownFor.first, RunKind::Delete);
    EXPECT_EQ(windows.shownFor.second, RunEffect::Remove);
    // The figures at once, then a tenth of a second apart, until the end is seen.
    ASSERT_EQ(windows.updates.size(), 6u);
    for (std::size_t i = 0; i < windows.updates.size(); ++i) {
        EXPECT_EQ(windows.updates[i], ProgressWindowLogic::kShowAfter +
                                          static_cast<int>(i) * ProgressWindowLogic::kRefreshEvery);
    }
    EXPECT_EQ(windows.lastFigures, figures);
    EXPECT_EQ(engine.options.progress, nullptr);
    EXPECT_EQ(engine.options.stopRequest, nullptr);
}

TEST_F(WindowRunWatcherTest, TheWindowsCancelAndTheCloseBoxStopTheRun) {
    struct Case {
        const char* name;
        std::function<void(WindowRunWatcher&, FakeRunWindows&)> stop;
    };
    const Case cases[] = {
        {"Cancel", [](WindowRunWatcher&, FakeRunWindows& w) { w.shown->cancel(); }},
        {"CloseBox", [](WindowRunWatcher& watching, FakeRunWindows&) { watching.RequestStop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldRun run;
        FakeRunWindows stopping;
        WindowRunWatcher watching(stopping, &TestNow);
        stopping.during = [&](std::chrono::milliseconds elapsed) {
            if (elapsed == 600ms) c.stop(watching, stopping);
            return true;
        };
        watching.Watch(RunKind::Purge, engine, run.Work(engine, stopping, {}));
        EXPECT_TRUE(run.stopped);
        EXPECT_TRUE(stopping.quitsAfterRun.empty());
    }
    // Asked with no run under way, nothing happens.
    watcher.RequestStop();
}

TEST_F(WindowRunWatcherTest, ARequestToQuitStopsTheRunAndIsPassedOnAfterIt) {
    HeldRun run;
    windows.during = [](std::chrono::milliseconds elapsed) { return elapsed != 100ms; };
    Watch(run);
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(windows.quitsAfterRun, std::vector{true});
}

}  // namespace
}  // namespace kelvex
