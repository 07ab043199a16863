#include "app/ConsoleOutcome.h"

#include <ostream>

#include "app/HelpTexts.h"
#include "app/LeftoversReport.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "app/TerminalConventions.h"

namespace kelvex {

std::string ResultReportText(const PurgeCommand& command, const PurgeOutcome& outcome) {
    if (command.listOnly) return PlanSummaryText(outcome.plan);
    const int count = outcome.removedCount;
    const bool withErrors = outcome.leftovers.Any();
    std::string text;
    switch (command.kind) {
        case RunKind::Purge:
            text = outcome.stopped ? PurgeStoppedText(count) : PurgeResultText(count, withErrors);
            break;
        case RunKind::Delete:
            text = outcome.stopped ? DeleteStoppedText(count) : DeleteResultText(count, withErrors);
            break;
        case RunKind::Trail:
            text = outcome.stopped ? TrailStoppedText(count) : TrailResultText(count, withErrors);
            break;
    }
    if (command.toTrash && count > 0) text += "\n" + WentToTrashText(count);
    return text;
}

int ReportToConsole(const PurgeCommand& command, const PurgeOutcome& outcome, std::ostream& out,
                    std::ostream& err) {
    if (command.helpRequested) {
        out << UsageText() << std::flush;
        return kExitSuccess;
    }
    // A rejected command line, or the window mode where no window can open.
    if (command.ShowsUsage() || command.guiMode) {
        if (!command.rejection.empty()) {
            err << RejectionLine(command.rejection) << RefusedCommandUsageText() << std::flush;
        } else {
            err << UsageText() << std::flush;
        }
        return kExitUsage;
    }
    // The fixed result texts cannot say what did not happen: standard error says it, after
    // whatever went to standard output, with every path kept.
    const std::string leftovers = LeftoversText(outcome.leftovers, command.directory,
                                                command.toTrash, Leftovers::kPathsKept, "...");
    const auto sayLeftovers = [&] {
        if (!leftovers.empty()) err << leftovers << '\n' << std::flush;
    };
    // A stopped run is never reported as completed.
    if (outcome.outOfMemory) {
        err << OutOfMemoryText(outcome.removedCount) << '\n' << std::flush;
        sayLeftovers();
        return kExitOutOfMemory;
    }
    if (command.listOnly) {
        WritePlanListing(outcome.plan, outcome.skipped, command.directory, out);
    } else if (command.showResult) {
        out << ResultReportText(command, outcome) << '\n';
    }
    // With SIGPIPE ignored, a reader that went away shows here, not as a silent death in
    // the middle of a line.
    const bool written = static_cast<bool>(out << std::flush);
    sayLeftovers();
    if (!written) err << OutputFailedText() << '\n';
    if (outcome.stopped) {
        err << StoppedOnSignalText() << '\n' << std::flush;
        return kExitInterrupted;
    }
    if (!written) return kExitOutputFailed;
    return outcome.leftovers.Any() ? kExitSomethingStayed : kExitSuccess;
}

}  // namespace kelvex
