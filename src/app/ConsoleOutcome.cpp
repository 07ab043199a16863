#include "app/ConsoleOutcome.h"

#include <ostream>

#include "app/PlanListing.h"
#include "app/ProgramTexts.h"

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
    if (app.toTrash) text += "\n" + WentToTrashText();
    return text;
}

int ReportToConsole(const CPurgeApp& app, std::ostream& out, std::ostream& err) {
    if (app.helpRequested) {
        out << UsageText() << std::flush;
        return kExitSuccess;
    }
    // A rejected command line, or the window mode where no window can open.
    if (app.showUsage || app.guiMode) {
        err << UsageText() << std::flush;
        return kExitUsage;
    }
    // The fixed result texts cannot say that part of the tree was out of reach.
    if (app.unreadDirectories) err << UnreadDirectoriesText() << '\n' << std::flush;
    // A stopped run is never reported as completed.
    if (app.outOfMemory) {
        err << OutOfMemoryText(app.RemovedCount()) << '\n' << std::flush;
        return kExitOutOfMemory;
    }
    if (app.stayedOutOfTrash > 0) {
        err << StayedOutOfTrashText(app.stayedOutOfTrash) << '\n' << std::flush;
    }
    if (app.listOnly) {
        WritePlanListing(app.plan, app.directory, out);
    } else if (app.showResult) {
        out << ResultReportText(app) << '\n';
    }
    // With SIGPIPE ignored, a reader that went away shows here, not as a silent death in
    // the middle of a line.
    const bool written = static_cast<bool>(out << std::flush);
    if (!written) err << OutputFailedText() << '\n';
    if (app.stopped) {
        err << StoppedOnSignalText() << '\n' << std::flush;
        return kExitInterrupted;
    }
    return written ? kExitSuccess : kExitOutputFailed;
}

}  // namespace kelvex
