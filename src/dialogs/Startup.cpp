#include "dialogs/Startup.h"

#include <iostream>

#include "app/ConsoleOutcome.h"
#include "app/LeftoversReport.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/ReportBoxes.h"

namespace kelvex {

int InitInstance(const PurgeCommand& command, const PurgeOutcome& outcome, IStartupWindows& windows,
                 IMessageSink& messages) {
    if (command.guiMode) return windows.RunMainDialog();
    if (outcome.commandRan) windows.RunSplash();
    if (command.ShowsUsage()) {
        windows.RunUsage(command.rejection);
        return command.helpRequested ? kExitSuccess : kExitUsage;
    }
    // A stopped run is never reported as completed.
    if (outcome.outOfMemory) {
        ShowResultReport(messages,
                         ResultBoxText(OutOfMemoryText(outcome.removedCount), outcome.leftovers,
                                       command.directory, command.toTrash));
        return kExitOutOfMemory;
    }
    // A listing always goes to the terminal that started the command, if any.
    if (command.listOnly) WritePlanListing(outcome.plan, outcome.skipped, command.directory, std::cout);
    if (command.showResult && command.listOnly) {
        // The folders the listing could not read, before the listing that lacks them.
        if (outcome.leftovers.Any()) {
            ShowResultReport(messages,
                             ResultBoxText(PlanSummaryText(outcome.plan), outcome.leftovers,
                                           command.directory, command.toTrash));
        }
        windows.RunListing(
            PlanPreview(outcome.plan, command.directory, PlanPreview::Purpose::List));
    } else if (command.showResult) {
        ShowResultReport(messages,
                         ResultBoxText(ResultReportText(command, outcome), outcome.leftovers,
                                       command.directory, command.toTrash));
    }
    // Cancelled in its progress window: a stopped run is never reported as completed.
    if (outcome.stopped) return kExitInterrupted;
    return outcome.leftovers.Any() ? kExitSomethingStayed : kExitSuccess;
}

}  // namespace kelvex
