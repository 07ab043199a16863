#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "dialogs/RunWiring.h"
#include "engine/RunProgress.h"

namespace kelvex {

class CPurgeEngine;

// One engine run on a worker thread of its own, followed from the thread that started it:
// its latest figures, whether it has ended, and a way to ask it to stop. The engine and its
// file system are used on the worker thread only, from Start() until Wait() returns, which
// takes back the stop request and the observer the run gave the engine.
class BackgroundRun final : private IProgressObserver {
public:
    BackgroundRun() = default;
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;
    // A run still going is asked to stop, and waited for.
    ~BackgroundRun();

    // Starts `work`, which runs `engine`, on the worker thread.
    void Start(CPurgeEngine& engine, std::function<void()> work);
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    // Waits for the worker thread; after this the engine may be read, and is no longer wired
    // to this run.
    void Wait();

    void RequestStop() { m_stop.Request(); }
    bool StopRequested() const { return m_stop.Requested(); }
    ProgressFigures Figures() const;

private:
    void OnProgress(const ProgressFigures& figures) override;

    StopRequest m_stop;
    mutable std::mutex m_mutex;
    ProgressFigures m_figures;  // guarded by m_mutex
    std::atomic<bool> m_finished{false};
    std::optional<RunWiring> m_wiring;
    std::thread m_thread;
};

}  // namespace kelvex
