#include <iostream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#ifdef KELVEX_WITH_GUI
#include "ui/GuiStartup.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The command runs here, before any window exists.
    const kelvex::CPurgeApp app(arguments);
#ifdef KELVEX_WITH_GUI
    if (kelvex::HasDisplay()) return kelvex::RunWindowMode(app, argc, argv);
#endif
    return kelvex::ReportToConsole(app, std::cout, std::cerr);
}
