#include "app/ConsoleOutcome.h"

#include <ostream>

#include "app/OutcomeReport.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "app/TerminalConventions.h"

namespace kelvex {

std::string ResultReportText(const CPurgeApp& app) {
    if (app.listOnly) return PlanSummaryText(app.plan);
    std::string text;
    if (app.stopped) {
        text = app.ranDelete  ? DeleteStoppedText(app.deletedCount)
               : app.ranTrail ? TrailStoppedText(app.trailPurgedCount)
                              : PurgeStoppedText(app.purgedCount);
    } else {
        text = app.ranDelete  ? DeleteResultText(app.deletedCount)
               : app.ranTrail ? TrailResultText(app.trailPurgedCount)
                              : PurgeResultText(app.purgedCount);
    }
    if (app.toTrash && app.RemovedCount() > 0) text += "\n" + WentToTrashText(app.RemovedCount());
    return text;
}

int ReportToConsole(const CPurgeApp& app, std::ostream& out, std::ostream& err) {
    if (app.helpRequested) {
        out << UsageText() << std::flush;
        return kExitSuccess;
    }
    // A rejected command line, or the window mode where no window can open.
    if (app.showUsage || app.guiMode) {
        if (!app.rejection.empty()) err << RejectionLine(app.rejection);
        err << UsageText() << std::flush;
        return kExitUsage;
    }
    // The fixed result texts cannot say what did not happen: standard error says it, after
    // whatever went to standard output, with every path kept.
    const std::string failures =
        OutcomeReportText(app.failures, app.directory, app.toTrash, Outcomes::kPathsKept, "...");
    const auto sayFailures = [&] {
        if (!failures.empty()) err << failures << '\n' << std::flush;
    };
    // A stopped run is never reported as completed.
    if (app.outOfMemory) {
        err << OutOfMemoryText(app.RemovedCount()) << '\n' << std::flush;
        sayFailures();
        return kExitOutOfMemory;
    }
    if (app.listOnly) {
        WritePlanListing(app.plan, app.directory, out);
    } else if (app.showResult) {
        out << ResultReportText(app) << '\n';
    }
    // With SIGPIPE ignored, a reader that went away shows here, not as a silent death in
    // the middle of a line.
    const bool written = static_cast<bool>(out << std::flush);
    sayFailures();
    if (!written) err << OutputFailedText() << '\n';
    if (app.stopped) {
        err << StoppedOnSignalText() << '\n' << std::flush;
        return kExitInterrupted;
    }
    if (!written) return kExitOutputFailed;
    return app.failures.Any() ? kExitSomethingStayed : kExitSuccess;
}

}  // namespace kelvex
