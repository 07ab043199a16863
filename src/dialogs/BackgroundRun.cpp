#include "dialogs/BackgroundRun.h"

#include "engine/CPurgeEngine.h"

namespace kelvex {

BackgroundRun::~BackgroundRun() {
    RequestStop();
    Wait();
}

void BackgroundRun::Start(CPurgeEngine& engine, std::function<void()> work) {
    m_wiring.emplace(engine, m_stop, static_cast<IProgressObserver&>(*this));
    m_thread = std::thread([this, work = std::move(work)] {
        work();
        m_finished.store(true, std::memory_order_release);
    });
}

void BackgroundRun::Wait() {
    if (m_thread.joinable()) m_thread.join();
    m_wiring.reset();
}

ProgressFigures BackgroundRun::Figures() const {
    const std::lock_guard lock(m_mutex);
    return m_figures;
}

void BackgroundRun::OnProgress(const ProgressFigures& figures) {
    const std::lock_guard lock(m_mutex);
    m_figures = figures;
}

}  // namespace kelvex
