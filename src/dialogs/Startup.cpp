#include "dialogs/Startup.h"

#include <iostream>

#include "app/ConsoleOutcome.h"
#include "app/OutcomeReport.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/ReportBoxes.h"

namespace kelvex {

int InitInstance(const CPurgeApp& app, IStartupWindows& windows, IMessageSink& messages) {
    if (app.guiMode) return windows.RunMainDialog();
    if (app.commandRan) windows.RunSplash();
    if (app.showUsage) {
        windows.RunUsage(app.rejection);
        return app.helpRequested ? kExitSuccess : kExitUsage;
    }
    // A stopped run is never reported as completed.
    if (app.outOfMemory) {
        ShowError(messages, ResultBoxText(OutOfMemoryText(app.RemovedCount()), app.failures,
                                          app.directory, app.toTrash));
        return kExitOutOfMemory;
    }
    // A listing always goes to the terminal that started the command, if any.
    if (app.listOnly) WritePlanListing(app.plan, app.directory, std::cout);
    if (app.showResult && app.listOnly) {
        // The folders the listing could not read, before the listing that lacks them.
        if (app.failures.Any()) {
            ShowError(messages, ResultBoxText(PlanSummaryText(app.plan), app.failures,
                                              app.directory, app.toTrash));
        }
        windows.RunListing(PlanPreview(app.plan, app.directory, PlanPreview::Purpose::List));
    } else if (app.showResult) {
        ShowError(messages,
                  ResultBoxText(ResultReportText(app), app.failures, app.directory, app.toTrash));
    }
    // Cancelled in its progress window: a stopped run is never reported as completed.
    if (app.stopped) return kExitInterrupted;
    return app.failures.Any() ? kExitSomethingStayed : kExitSuccess;
}

}  // namespace kelvex
