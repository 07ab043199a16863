#include "dialogs/Startup.h"

#include <iostream>

#include "app/ConsoleOutcome.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/ReportBoxes.h"

namespace kelvex {

int InitInstance(const CPurgeApp& app, IStartupWindows& windows, IMessageSink& messages) {
    if (app.guiMode) return windows.RunMainDialog();
    if (app.commandRan) windows.RunSplash();
    if (app.showUsage) {
        windows.RunUsage();
        return app.helpRequested ? kExitSuccess : kExitUsage;
    }
    // A stopped run is never reported as completed.
    if (app.outOfMemory) {
        ShowError(messages, OutOfMemoryText(app.RemovedCount()));
        return kExitOutOfMemory;
    }
    // A listing always goes to the terminal that started the command, if any.
    if (app.listOnly) WritePlanListing(app.plan, app.directory, std::cout);
    if (app.stayedOutOfTrash > 0 && app.showResult) {
        ShowError(messages, StayedOutOfTrashText(app.stayedOutOfTrash));
    }
    if (app.showResult && app.listOnly) {
        windows.RunListing(PlanPreview(app.plan, app.directory, PlanPreview::Purpose::List));
    } else if (app.showResult) {
        ShowError(messages, ResultReportText(app));
    }
    // Cancelled in its progress window: a stopped run is never reported as completed.
    return app.stopped ? kExitInterrupted : kExitSuccess;
}

}  // namespace kelvex
