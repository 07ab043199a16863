#include "platform/process/StopSignals.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/process/UncutStep.h"

namespace kelvex {
namespace {

StopHandler stopHandler = nullptr;
// One bit for each kind of stop signal that came.
std::atomic<unsigned> signalsSeen{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "set by a signal handler");

extern "C" void OnStopSignal(int signal) {
    const unsigned bit = 1u << signal;
    if ((signalsSeen.fetch_or(bit) & bit) == 0) {
        if (stopHandler != nullptr) stopHandler(128 + signal);
        return;
    }
    // The second of a kind ends the program, but never between a trash record and its move.
    EndProgramBetweenSteps(signal);
}

}  // namespace

void CatchStopSignals(StopHandler onStop) {
    stopHandler = onStop;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A system call under way goes on.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) {
        // A signal the program was started with ignored stays ignored: a job a shell put in
        // the background must not stop on the Ctrl-C meant for the one in front.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

void StopSignalsDone() {}

void IgnoreBrokenPipe() { ::signal(SIGPIPE, SIG_IGN); }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

int StandardErrorColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
}

void WriteToStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace kelvex
