#include <iostream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The command runs here, before any window exists.
    const kelvex::CPurgeApp app(arguments);
    return kelvex::ReportToConsole(app, std::cout, std::cerr);
}
