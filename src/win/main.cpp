#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "platform/WideText.h"
#include "win/NativeMessageSink.h"
#include "win/ParentConsole.h"
#include "win/WindowsStartup.h"

// wmain: the arguments as the system keeps them, in UTF-16 (linked with -municode).
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // An argument with no UTF-8 form becomes a text no system call accepts, so it can
        // name no directory.
        arguments.push_back(kelvex::Narrow(argv[i]).value_or("\xFF"));
    }
    // The command runs here, before any window exists.
    const kelvex::CPurgeApp app(arguments);

    if (!kelvex::HasConsoleOrRedirectedOutput()) {
        kelvex::NativeMessageSink messages;
        return kelvex::RunWithWindows(app, messages);
    }
    if (app.guiMode) {
        kelvex::WriteStandard(STD_ERROR_HANDLE, std::string(kelvex::kNoWindowModeText) + "\n");
        return kelvex::kExitUsage;
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = kelvex::ReportToConsole(app, out, err);
    kelvex::WriteStandard(STD_ERROR_HANDLE, err.str());
    kelvex::WriteStandard(STD_OUTPUT_HANDLE, out.str());
    return status;
}
