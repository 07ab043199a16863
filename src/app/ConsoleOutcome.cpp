#include "app/ConsoleOutcome.h"

#include <ostream>

#include "app/PlanListing.h"
#include "app/ProgramTexts.h"

namespace kelvex {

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
    if (app.listOnly) {
        WritePlanListing(app.plan, app.directory, out);
        return kExitSuccess;
    }
    if (app.showResult) {
        if (app.ranDelete) out << DeleteResultText(app.deletedCount) << '\n';
        if (app.ranTrail) out << TrailResultText(app.trailPurgedCount) << '\n';
        if (app.ranPurge) out << PurgeResultText(app.purgedCount) << '\n';
        out << std::flush;
    }
    return kExitSuccess;
}

}  // namespace kelvex
