#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/DirectoryGuard.h"
#include "engine/LeftoverList.h"

namespace kelvex {

// How far a run has got.
struct ProgressFigures {
    int directoriesDone = 0;
    int filesRemoved = 0;  // in a preview: would remove
    // Known only when the run knows the size of every file it removed (a confirmed preview
    // does; a plain run does not ask, as that would cost a call per file).
    std::optional<std::uint64_t> bytesFreed;
    std::string directory;  // the directory the run is in, relative to its top; empty for the top
    // What the whole run is to remove, when it is known before it starts (a confirmed
    // preview); the bytes only when the size of every file is known.
    std::optional<int> filesTotal = std::nullopt;
    std::optional<std::uint64_t> bytesTotal = std::nullopt;
    std::string top = {};  // the directory the run began in, as it was given to the run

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
// The engine's actions report here, so every file counted is counted in one place. Workers
// of a run on several directories at once report from their own threads; the observer is
// still told only on the thread that began the run.
class RunMonitor {
public:
    // Starts a run in the directory `top`: the figures start from zero; stop request and
    // observer may be null.
    void Begin(const StopRequest* stopRequest, IProgressObserver* observer, ProgressClock clock,
               std::string top = {});

    // True once a stop was requested: from then on the run takes no further action.
    bool Stopping() const {
        if (m_stopped.load(std::memory_order_relaxed)) return true;
        if (m_stopRequest == nullptr || !m_stopRequest->Requested()) return false;
        m_stopped.store(true, std::memory_order_relaxed);
        return true;
    }
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    // A file removed (or moved to the trash, or in a preview, to be removed), with its size
    // when known.
    void Removed(std::optional<std::uint64_t> size);
    // A file the run meant to remove (or move to the trash) that stayed, and why; a directory
    // that could not be opened or listed, so that nothing in it was touched. Paths are
    // relative to the run's top. Gathered over every run of the monitor.
    void FileStayed(std::string_view directory, std::string_view name, Failure failure) {
        m_leftovers.FileStayed(directory, name, failure);
    }
    void DirectoryUnread(std::string_view directory, Failure failure) {
        m_leftovers.DirectoryUnread(directory, failure);
    }
    // A directory the run left alone with everything below it: no failure, but said where the
    // run lists what it does. Begin() forgets them.
    void DirectorySkipped(std::string_view directory, SkipReason reason);
    // What the run is to remove in all, when known before it starts; Begin() forgets it.
    void SetTotals(int files, std::optional<std::uint64_t> bytes);
    void EnterDirectory(const std::string& directory);
    void DirectoryDone();
    // A report, if one is due, while the run's thread waits for other workers.
    void Heartbeat() { Tick(); }
    // The final report of the run, equal to its result.
    void Finish();

    int Removed() const { return m_removed.load(std::memory_order_relaxed); }  // in this run
    const LeftoverList& LeftBehind() const { return m_leftovers; }             // over every run
    std::vector<SkippedDirectory> Skipped() const;  // in this run, by directory

private:
    static constexpr int kUnknown = -1;

    void Tick();
    void Report();

    const StopRequest* m_stopRequest = nullptr;
    IProgressObserver* m_observer = nullptr;
    ProgressClock m_clock = &SteadyNow;
    std::thread::id m_runThread;
    std::chrono::steady_clock::time_point m_lastReport;
    std::atomic<int> m_removed{0};
    std::atomic<int> m_directoriesDone{0};
    std::atomic<std::uint64_t> m_bytes{0};
    std::atomic<bool> m_sizesKnown{true};
    std::atomic<int> m_filesTotal{kUnknown};
    std::atomic<std::uint64_t> m_bytesTotal{0};
    std::atomic<bool> m_bytesTotalKnown{false};
    mutable std::atomic<bool> m_stopped{false};
    LeftoverList m_leftovers;
    std::mutex m_directoryLock;
    std::string m_directory;  // the directory entered last, under m_directoryLock
    std::string m_top;     // read and written on the run's own thread only
    mutable std::mutex m_skippedLock;
    std::vector<SkippedDirectory> m_skipped;  // under m_skippedLock
};

}  // namespace kelvex
