#include "platform/process/UncutStep.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace kelvex {
namespace {

// The number of steps under way, with kEnding added once the program is to end. One word, so
// that a step and the signal handler always agree on who ends the program.
constexpr unsigned kEnding = 1u << 31;
std::atomic<unsigned> stepsUnderWay{0};
std::atomic<int> endingSignal{0};
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "used in a signal handler");

// The signal's own default action, so that whoever waits for the program sees which signal
// ended it; inside a handler the signal takes effect as soon as it is unblocked here.
void EndBySignal(int signal) noexcept {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + signal);  // never goes on, whatever became of the signal
}

void LeaveStep() noexcept {
    if (stepsUnderWay.fetch_sub(1) == (kEnding | 1)) EndBySignal(endingSignal.load());
}

}  // namespace

UncutStep::UncutStep() {
    if ((stepsUnderWay.fetch_add(1) & kEnding) == 0) return;
    // The program is ending: this step never begins, and the end comes with the last one.
    LeaveStep();
    for (;;) ::pause();
}

UncutStep::~UncutStep() { LeaveStep(); }

void EndProgramBetweenSteps(int signal) noexcept {
    endingSignal.store(signal);
    if ((stepsUnderWay.fetch_or(kEnding) & ~kEnding) == 0) EndBySignal(signal);
}

}  // namespace kelvex
