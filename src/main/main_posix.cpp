/*
 * Starts the program on POSIX. It answers standard options at once, and goes to window mode when
 * built with Qt and a display is reachable. Otherwise it runs the command on the console and
 * reports there, turning an interrupted run's status into the stopping signal's status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "app/ConsoleRunWatcher.h"
#include "app/TerminalConventions.h"
#include "platform/process/StopSignals.h"
#ifdef KELVEX_WITH_QT
#include "platform/process/DisplayProbe.h"
#include "qt/GuiStartup.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // A standard option is answered, and its status returned, before any command is built or run.
    if (const auto status = kelvex::AnswerStandardOption(arguments, std::cout)) return *status;
#ifdef KELVEX_WITH_QT
    // With a display, the command runs under the windows' eyes.
    const kelvex::Display display = kelvex::FindDisplay();
    if (display.reachable) return kelvex::RunWindowMode(arguments, argc, argv);
#endif
    kelvex::IgnoreBrokenPipe();
    kelvex::ConsoleRunWatcher watcher;
    const kelvex::CPurgeApp app(arguments, kelvex::SystemFileSystem(), &watcher);
    // The command asked for windows that cannot open here: the reason goes to standard error and
    // the console report still follows.
    if (app.Command().guiMode) {
#ifdef KELVEX_WITH_QT
        std::cerr << kelvex::NoWindowText(
            display.name.empty() ? "no display found (DISPLAY and WAYLAND_DISPLAY are unset)"
                                 : "cannot open display " + kelvex::Printable(display.name));
#else
        std::cerr << kelvex::NoWindowText("this kelvex is built without windows");
#endif
    }
    const int status = kelvex::ReportToConsole(app.Command(), app.Outcome(), std::cout, std::cerr);
    // The status tells which signal stopped the run, as a shell expects.
    const int signalStatus = kelvex::ConsoleRunWatcher::StopStatus();
    // Only an interrupted run with a recorded stop signal takes that signal's status; every other
    // run keeps the report's status.
    return status == kelvex::kExitInterrupted && signalStatus != 0 ? signalStatus : status;
}
