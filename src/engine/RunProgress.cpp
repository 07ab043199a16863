/*
 * Keeps a run's counts in relaxed atomics that any worker thread may bump, and turns them into
 * ProgressFigures for the observer. Begin must come first: it zeroes the counts, records the run
 * thread and starts the report clock. Removed and DirectoryDone count, then Tick reports at most
 * once per kReportInterval, and only on the run thread. Finish sends a last report with no
 * interval check. Skipped directories go into a list under its own mutex, which Skipped returns
 * sorted by path.
 */
#include "engine/RunProgress.h"

#include <algorithm>
#include <utility>

namespace kelvex {
namespace {

// About ten reports a second: enough for a window or a terminal line to look alive.
constexpr std::chrono::milliseconds kReportInterval{100};

}  // namespace

void RunMonitor::Begin(const StopRequest* stopRequest, IProgressObserver* observer,
                       ProgressClock clock, std::string top) {
    m_stopRequest = stopRequest;
    m_observer = observer;
    // A null clock falls back to the steady clock, so m_clock can always be called.
    m_clock = clock != nullptr ? clock : &SteadyNow;
    m_runThread = std::this_thread::get_id();
    m_removed = 0;
    m_directoriesDone = 0;
    m_bytes = 0;
    m_sizesKnown = true;
    m_filesTotal = kUnknown;
    m_bytesTotalKnown = false;
    {
        const std::lock_guard lock(m_skippedLock);
        // The leftovers list is not cleared here: it gathers over every run of the monitor.
        m_skipped.clear();
    }
    m_stopped = false;
    m_directory.clear();
    m_top = std::move(top);
    // Starts the interval, so the first timed report comes about kReportInterval after Begin.
    if (m_observer != nullptr) m_lastReport = m_clock();
}

void RunMonitor::Removed(std::optional<std::uint64_t> size) {
    m_removed.fetch_add(1, std::memory_order_relaxed);
    if (size) {
        m_bytes.fetch_add(*size, std::memory_order_relaxed);
    } else {
        // One file of unknown size makes bytesFreed unknown for the rest of the run, until Begin
        // resets it.
        m_sizesKnown.store(false, std::memory_order_relaxed);
    }
    Tick();
}

void RunMonitor::SetTotals(int files, std::optional<std::uint64_t> bytes) {
    m_bytesTotal.store(bytes.value_or(0), std::memory_order_relaxed);
    m_bytesTotalKnown.store(bytes.has_value(), std::memory_order_relaxed);
    m_filesTotal.store(files, std::memory_order_relaxed);
}

void RunMonitor::EnterDirectory(const std::string& directory) {
    // Without an observer nothing reads m_directory, so the lock and the copy are skipped.
    if (m_observer == nullptr) return;
    const std::lock_guard lock(m_directoryLock);
    m_directory = directory;
}

void RunMonitor::DirectoryDone() {
    m_directoriesDone.fetch_add(1, std::memory_order_relaxed);
    Tick();
}

void RunMonitor::Finish() {
    if (m_observer != nullptr) Report();
}

void RunMonitor::Tick() {
    // Without an observer a run pays one test here, and no clock. Other workers' figures
    // reach the observer with the run thread's next report.
    if (m_observer == nullptr || std::this_thread::get_id() != m_runThread) return;
    const auto now = m_clock();
    // With a report at 0 ms, a Tick at 60 ms returns here; a Tick at 130 ms reports and moves the
    // mark to 130 ms.
    if (now - m_lastReport < kReportInterval) return;
    m_lastReport = now;
    Report();
}

void RunMonitor::Report() {
    ProgressFigures figures;
    figures.directoriesDone = m_directoriesDone.load(std::memory_order_relaxed);
    figures.filesRemoved = m_removed.load(std::memory_order_relaxed);
    if (m_sizesKnown.load(std::memory_order_relaxed)) {
        figures.bytesFreed = m_bytes.load(std::memory_order_relaxed);
    }
    // kUnknown means SetTotals was not called since Begin; bytesTotal is given only alongside a
    // known file total.
    if (const int files = m_filesTotal.load(std::memory_order_relaxed); files != kUnknown) {
        figures.filesTotal = files;
        if (m_bytesTotalKnown.load(std::memory_order_relaxed)) {
            figures.bytesTotal = m_bytesTotal.load(std::memory_order_relaxed);
        }
    }
    {
        const std::lock_guard lock(m_directoryLock);
        figures.directory = m_directory;
    }
    figures.top = m_top;
    m_observer->OnProgress(figures);
}

void RunMonitor::DirectorySkipped(std::string_view directory, SkipReason reason) {
    const std::lock_guard lock(m_skippedLock);
    m_skipped.push_back(SkippedDirectory{std::string(directory), reason});
}

std::vector<SkippedDirectory> RunMonitor::Skipped() const {
    std::vector<SkippedDirectory> skipped;
    {
        const std::lock_guard lock(m_skippedLock);
        // Only the copy happens under the lock, so workers calling DirectorySkipped never wait for
        // the sort.
        skipped = m_skipped;
    }
    // Several workers skip in any order; the list reads the same run after run.
    std::sort(skipped.begin(), skipped.end(),
              [](const SkippedDirectory& a, const SkippedDirectory& b) {
                  return a.directory < b.directory;
              });
    return skipped;
}

}  // namespace kelvex
