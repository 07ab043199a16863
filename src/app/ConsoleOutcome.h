#pragma once

#include <iosfwd>
#include <string>

#include "app/PurgeCommand.h"
#include "app/PurgeOutcome.h"

namespace kelvex {

// What the program does with a decided command line when no window can open: the texts a
// window would show go to the terminal; a refused command line says why on the line before
// the usage text. Returns the process exit status.
int ReportToConsole(const PurgeCommand& command, const PurgeOutcome& outcome, std::ostream& out,
                    std::ostream& err);

// The result of a command that ran, as its report shows it (a box, or the terminal with
// /G): the fixed text of its command, followed with /T by how many files went to the trash
// (when any did); for /L the listing's summary. A stopped run says that it stopped, and how
// far it got. What did not happen is said apart (LeftoversText).
std::string ResultReportText(const PurgeCommand& command, const PurgeOutcome& outcome);

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
// The command ran, but a file it meant to remove stayed or a folder could not be read.
inline constexpr int kExitSomethingStayed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutOfMemory = 3;   // the command stopped part way for lack of memory
inline constexpr int kExitOutputFailed = 4;  // standard output could not be written (a closed pipe)
inline constexpr int kExitInterrupted = 130;  // stopped part way by SIGINT (Ctrl-C)
inline constexpr int kExitTerminated = 143;   // stopped part way by SIGTERM

}  // namespace kelvex
