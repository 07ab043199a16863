#include "engine/RunProgress.h"

namespace kelvex {
namespace {

// About ten reports a second: enough for a window or a terminal line to look alive.
constexpr std::chrono::milliseconds kReportInterval{100};

}  // namespace

void RunMonitor::Begin(const StopRequest* stopRequest, IProgressObserver* observer,
                       ProgressClock clock) {
    m_stopRequest = stopRequest;
    m_observer = observer;
    m_clock = clock != nullptr ? clock : &SteadyNow;
    m_figures = {};
    m_bytes = 0;
    m_sizesKnown = true;
    m_stopped = false;
    if (m_observer != nullptr) m_lastReport = m_clock();
}

void RunMonitor::Removed(std::optional<std::uint64_t> size) {
    ++m_figures.filesRemoved;
    if (size) {
        m_bytes += *size;
    } else {
        m_sizesKnown = false;
    }
    Tick();
}

void RunMonitor::EnterFolder(const std::string& folder) {
    if (m_observer != nullptr) m_figures.folder = folder;
}

void RunMonitor::FolderDone() {
    ++m_figures.foldersDone;
    Tick();
}

void RunMonitor::Finish() {
    if (m_observer != nullptr) Report();
}

void RunMonitor::Tick() {
    // Without an observer a run pays one test here, and no clock.
    if (m_observer == nullptr) return;
    const auto now = m_clock();
    if (now - m_lastReport < kReportInterval) return;
    m_lastReport = now;
    Report();
}

void RunMonitor::Report() {
    if (m_sizesKnown) {
        m_figures.bytesFreed = m_bytes;
    } else {
        m_figures.bytesFreed.reset();
    }
    m_observer->OnProgress(m_figures);
}

}  // namespace kelvex
