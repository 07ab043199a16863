#pragma once

#include <string_view>

namespace kelvex {

// Called from a signal handler (or, on Windows, the console's control thread) when the
// system asks the program to end, with the exit status the program should then end with:
// 130 for an interrupt (Ctrl-C), 143 for a request to terminate. It must do no more than a
// signal handler may: set a lock-free atomic flag.
using StopHandler = void (*)(int exitStatus) noexcept;

// From now on SIGINT and SIGTERM (on Windows: Ctrl-C, Ctrl-Break and closing the console
// window) call `onStop` instead of ending the program, once: a second one ends it at once,
// for a user who will not wait (on POSIX systems as soon as no UncutStep is under way). A
// signal ignored when the program started stays ignored.
void CatchStopSignals(StopHandler onStop);

// Tells a system that waits for the program after a close request (Windows gives a few
// seconds) that the program has said what it had to say.
void StopSignalsDone();

// A write to a closed pipe then fails with an error instead of ending the program in the
// middle of a line.
void IgnoreBrokenPipe();

// Standard error as a place to show a self-updating line.
bool StandardErrorIsTerminal();
// Its width in characters; 80 when it cannot tell.
int StandardErrorColumns();
// Writes to the terminal on standard error at once, without buffering; UTF-8.
void WriteToStandardError(std::string_view text);

}  // namespace kelvex
