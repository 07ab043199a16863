#include "win/WindowsStartup.h"

#include "app/ConsoleOutcome.h"
#include "app/ProgramTexts.h"
#include "win/SplashWindow.h"
#include "win/UsageDialog.h"

namespace kelvex {

int RunWithWindows(const CPurgeApp& app, IMessageSink& messages) {
    const auto report = [&messages](std::string text) {
        messages.ShowMessage({ReportCaption(), std::move(text), MessageIcon::None, nullptr});
    };
    if (app.guiMode) {
        report(std::string(kNoWindowModeText));
        return kExitUsage;
    }
    if (app.commandRan) ShowSplash();
    if (app.showUsage) {
        ShowUsageDialog(UsageText());
        return app.helpRequested ? kExitSuccess : kExitUsage;
    }
    // A stopped run is never reported as completed.
    if (app.outOfMemory) {
        report(OutOfMemoryText(app.RemovedCount()));
        return kExitOutOfMemory;
    }
    if (app.stayedOutOfTrash > 0 && app.showResult) {
        report(StayedOutOfTrashText(app.stayedOutOfTrash));
    }
    if (app.showResult) report(ResultReportText(app));
    return kExitSuccess;
}

}  // namespace kelvex
