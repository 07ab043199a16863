#pragma once

#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "platform/MessageSink.h"

namespace kelvex {

// The windows start-up can open, each run modally until the user closes it. The program's
// own are real dialogs; tests record which were asked for.
class IStartupWindows {
public:
    virtual ~IStartupWindows() = default;
    // Returns the process exit status once the main dialog has closed.
    virtual int RunMainDialog() = 0;
    virtual void RunSplash() = 0;
    virtual void RunUsage() = 0;
};

// Opens, one after the other, the windows that the decided command line calls for: the main
// dialog in window mode; the splash after a command, then its result box with /G; the usage
// dialog for help or a rejected command line. Returns the process exit status.
int InitInstance(const CPurgeApp& app, IStartupWindows& windows, IMessageSink& messages);

// Creates the application object, runs the command of `arguments` (excluding the program
// itself) with a progress window for a long run, and runs InitInstance with the real dialogs
// and message boxes. Returns the process exit status.
int RunWindowMode(const std::vector<std::string>& arguments, int& argc, char** argv);

}  // namespace kelvex
