#pragma once

// POSIX only.

namespace kelvex {

// A step of a few system calls that a stop signal must never cut in two, such as a file's
// trash record and the file's move: while one lives, a signal that ends the program at once
// lets the steps under way finish and ends the program as the last of them ends. Steps may
// run on several threads at once.
class UncutStep {
public:
    UncutStep();
    ~UncutStep();
    UncutStep(const UncutStep&) = delete;
    UncutStep& operator=(const UncutStep&) = delete;
};

// Ends the program by `signal`, the way the signal does by default, between steps: at once
// when none is under way, else as the last one ends; a step that would begin meanwhile never
// begins. Safe in a signal handler.
void EndProgramBetweenSteps(int signal) noexcept;

}  // namespace kelvex
