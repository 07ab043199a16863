/*
 * Links stop signals and a terminal progress line to one engine run. The constructor installs
 * OnStopSignal, which records the signal's exit status and raises the shared stop request. Watch
 * hands that request to the engine, registers itself for progress only when standard error is a
 * terminal, runs the work, then detaches and erases the line. OnProgress redraws the line in place
 * and keeps its width, so that Erase and later shorter lines can blank it.
 */
#include "app/ConsoleRunWatcher.h"

#include <atomic>
#include <string>

#include "app/ProgressTexts.h"
#include "engine/CPurgeEngine.h"
#include "platform/process/StopSignals.h"

namespace kelvex {
namespace {

StopRequest stopRequest;
std::atomic<int> stopStatus{0};
static_assert(std::atomic<int>::is_always_lock_free, "set by a signal handler");

void OnStopSignal(int status) noexcept {
    stopStatus.store(status, std::memory_order_relaxed);
    stopRequest.Request();
}

}  // namespace

ConsoleRunWatcher::ConsoleRunWatcher() { CatchStopSignals(&OnStopSignal); }

int ConsoleRunWatcher::StopStatus() { return stopStatus.load(std::memory_order_relaxed); }

void ConsoleRunWatcher::Watch(RunKind kind, CPurgeEngine& engine,
                              const std::function<void()>& work) {
    m_kind = kind;
    m_effect = EffectOf(engine);
    engine.options.stopRequest = &stopRequest;
    if (StandardErrorIsTerminal()) engine.options.progress = this;
    work();
    engine.options.progress = nullptr;
    Erase();
}

void ConsoleRunWatcher::OnProgress(const ProgressFigures& figures) {
    const std::string line =
        TerminalProgressLine(m_kind, figures, StandardErrorColumns(), m_effect);
    const std::size_t characters = CharacterCount(line);
    // Blanks over what is left of a longer line before; no escape sequences, which not
    // every console understands.
    const std::size_t blanks = m_shownCharacters > characters ? m_shownCharacters - characters : 0;
    // The carriage return goes back to the start of the line; for example, a 40-character line
    // drawn after a 52-character one gets 12 trailing blanks.
    WriteToStandardError('\r' + line + std::string(blanks, ' '));
    m_shownCharacters = characters;
}

void ConsoleRunWatcher::Erase() {
    if (m_shownCharacters == 0) return;
    WriteToStandardError('\r' + std::string(m_shownCharacters, ' ') + '\r');
    m_shownCharacters = 0;
}

}  // namespace kelvex
