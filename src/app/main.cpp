#include <iostream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "app/TerminalConventions.h"
#ifdef KELVEX_WITH_GUI
#include "platform/DisplayProbe.h"
#include "ui/GuiStartup.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto status = kelvex::AnswerStandardOption(arguments, std::cout)) return *status;
    // The command runs here, before any window exists.
    const kelvex::CPurgeApp app(arguments);
    if (app.missingDirectory) std::cerr << kelvex::MissingDirectoryLine(*app.missingDirectory);
#ifdef KELVEX_WITH_GUI
    const kelvex::Display display = kelvex::FindDisplay();
    if (display.reachable) return kelvex::RunWindowMode(app, argc, argv);
    if (app.guiMode && !display.name.empty()) {
        std::cerr << kelvex::UnreachableDisplayLine(display.name);
    }
#endif
    return kelvex::ReportToConsole(app, std::cout, std::cerr);
}
