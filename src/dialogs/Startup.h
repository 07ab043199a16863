#pragma once

#include "app/PurgeCommand.h"
#include "app/PurgeOutcome.h"
#include "settings/MessageSink.h"

namespace kelvex {

class PlanPreview;

// The windows start-up can open, each run modally until the user closes it. Each window
// system opens its own dialogs; tests record which were asked for.
class IStartupWindows {
public:
    virtual ~IStartupWindows() = default;
    // Returns the process exit status once the main dialog has closed.
    virtual int RunMainDialog() = 0;
    virtual void RunSplash() = 0;
    // `reason`: why the command line was refused; empty when help was asked for.
    virtual void RunUsage(const std::string& reason) = 0;
    // The listing of /L, read-only, closed by the user.
    virtual void RunListing(const PlanPreview& listing) = 0;
};

// Opens, one after the other, the windows that the decided command line calls for: the main
// dialog in window mode; the splash after a command, then its result box with /G (with /L the
// listing window in its place; the box of a run stopped for lack of memory); the usage dialog for
// help or a rejected command line. Returns the process exit status.
int InitInstance(const PurgeCommand& command, const PurgeOutcome& outcome, IStartupWindows& windows,
                 IMessageSink& messages);

}  // namespace kelvex
