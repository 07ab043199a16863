#pragma once

#include <iosfwd>

#include "app/CPurgeApp.h"

namespace kelvex {

// What the program does with a decided command line when no window can open: the texts a
// window would show go to the terminal. Returns the process exit status.
int ReportToConsole(const CPurgeApp& app, std::ostream& out, std::ostream& err);

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutOfMemory = 3;  // the command stopped part way for lack of memory

}  // namespace kelvex
