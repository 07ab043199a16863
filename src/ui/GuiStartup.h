#pragma once

#include "app/CPurgeApp.h"
#include "platform/MessageSink.h"

namespace kelvex {

class PlanPreview;

// The windows start-up can open, each run modally until the user closes it. The program's
// own are real dialogs; tests record which were asked for.
class IStartupWindows {
public:
    virtual ~IStartupWindows() = default;
    // Returns the process exit status once the main dialog has closed.
    virtual int RunMainDialog() = 0;
    virtual void RunSplash() = 0;
    virtual void RunUsage() = 0;
    // The listing of /L, read-only, closed by the user.
    virtual void RunListing(const PlanPreview& listing) = 0;
};

// Opens, one after the other, the windows that the decided command line calls for: the main
// dialog in window mode; the splash after a command, then its result box with /G (with /L
// the listing window in its place); the usage dialog for help or a rejected command line. Returns
// the process exit status.
int InitInstance(const CPurgeApp& app, IStartupWindows& windows, IMessageSink& messages);

// Creates the application object and runs InitInstance with the real dialogs and message
// boxes. Returns the process exit status.
int RunWindowMode(const CPurgeApp& app, int& argc, char** argv);

}  // namespace kelvex
