#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "app/ConsoleRunWatcher.h"
#include "app/TerminalConventions.h"
#include "platform/process/StopSignals.h"
#include "platform/windows/WideText.h"
#include "win/NativeMessageSink.h"
#include "win/ParentConsole.h"
#include "win/Win32RunWindows.h"
#include "win/WindowsStartup.h"

namespace {

// The texts go to the console or to the files the parent gave, as on a Linux terminal;
// without arguments the main window opens, as it does from a Linux terminal with a display.
int RunWithConsole(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    int status = kelvex::kExitSuccess;
    if (const auto standard = kelvex::AnswerStandardOption(arguments, out)) {
        status = *standard;
    } else {
        // The command runs here; Ctrl-C, Ctrl-Break or closing the console stop it between
        // two files, and a console on standard error shows its progress.
        kelvex::ConsoleRunWatcher watcher;
        const kelvex::CPurgeApp app(arguments, kelvex::SystemFileSystem(), &watcher);
        if (app.Command().guiMode) {
            kelvex::NativeMessageSink messages;
            return kelvex::RunWithWindows(app, messages);
        }
        status = kelvex::ReportToConsole(app.Command(), app.Outcome(), out, err);
        const int stopStatus = kelvex::ConsoleRunWatcher::StopStatus();
        if (status == kelvex::kExitInterrupted && stopStatus != 0) status = stopStatus;
    }
    kelvex::WriteStandard(STD_ERROR_HANDLE, err.str());
    kelvex::WriteStandard(STD_OUTPUT_HANDLE, out.str());
    kelvex::StopSignalsDone();
    return status;
}

}  // namespace

// wmain: the arguments as the system keeps them, in UTF-16 (linked with -municode).
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // An argument with no UTF-8 form becomes a text no system call accepts, so it can
        // name no directory.
        arguments.push_back(kelvex::Narrow(argv[i]).value_or("\xFF"));
    }
    if (kelvex::HasConsoleOrRedirectedOutput()) return RunWithConsole(arguments);
    // The command runs here, before any other window exists; a long run shows its progress
    // in a window whose Cancel stops it.
    kelvex::Win32RunWindows runWindows;
    kelvex::WindowRunWatcher watcher(runWindows);
    const kelvex::CPurgeApp app(arguments, kelvex::SystemFileSystem(), &watcher);
    kelvex::NativeMessageSink messages;
    return kelvex::RunWithWindows(app, messages);
}
