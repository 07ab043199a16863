#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvex {

// How far a run has got.
struct ProgressFigures {
    int foldersDone = 0;
    int filesRemoved = 0;  // in a preview: would remove
    // Known only when the run knows the size of every file it removed (a confirmed preview
    // does; a plain run does not ask, as that would cost a call per file).
    std::optional<std::uint64_t> bytesFreed;
    std::string folder;  // the folder the run is in, relative to its top; empty for the top

    bool operator==(const ProgressFigures&) const = default;
};

// Follows a run. Called on the run's own thread, at most about ten times a second while it
// goes, and once when it has ended with figures equal to its result.
class IProgressObserver {
public:
    virtual void OnProgress(const ProgressFigures& figures) = 0;

protected:
    ~IProgressObserver() = default;
};

// A request to stop a run between two files. Request() may be called from any thread and
// from a signal handler.
class StopRequest {
public:
    void Request() noexcept { m_requested.store(true, std::memory_order_relaxed); }
    bool Requested() const noexcept { return m_requested.load(std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free,
                  "a signal handler must be able to set it");
    std::atomic<bool> m_requested{false};
};

// The clock progress is timed with; tests give their own.
using ProgressClock = std::chrono::steady_clock::time_point (*)();

inline std::chrono::steady_clock::time_point SteadyNow() {
    return std::chrono::steady_clock::now();
}

// What a run did and how it is followed: its counts, its stop request and its observer.
// The engine's actions report here, so every file counted is counted in one place.
class RunMonitor {
public:
    // Starts a run: the figures start from zero; stop request and observer may be null.
    void Begin(const StopRequest* stopRequest, IProgressObserver* observer, ProgressClock clock);

    // True once a stop was requested: from then on the run takes no further action.
    bool Stopping() {
        if (!m_stopped && m_stopRequest != nullptr && m_stopRequest->Requested()) m_stopped = true;
        return m_stopped;
    }
    bool Stopped() const { return m_stopped; }

    // A file removed (or moved to the trash, or in a preview, to be removed), with its size
    // when known.
    void Removed(std::optional<std::uint64_t> size);
    // A file that was to go to the trash stayed, its file system having none.
    void StayedOutOfTrash() { ++m_stayed; }
    void EnterFolder(const std::string& folder);
    void FolderDone();
    // The final report of the run, equal to its result.
    void Finish();

    int Removed() const { return m_figures.filesRemoved; }  // in this run
    int Stayed() const { return m_stayed; }                 // over every run

private:
    void Tick();
    void Report();

    const StopRequest* m_stopRequest = nullptr;
    IProgressObserver* m_observer = nullptr;
    ProgressClock m_clock = &SteadyNow;
    std::chrono::steady_clock::time_point m_lastReport;
    ProgressFigures m_figures;
    std::uint64_t m_bytes = 0;
    bool m_sizesKnown = true;
    bool m_stopped = false;
    int m_stayed = 0;
};

}  // namespace kelvex
