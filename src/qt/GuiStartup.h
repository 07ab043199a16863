#pragma once

#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "dialogs/Startup.h"

namespace kelvex {

// Creates the application object, runs the command of `arguments` (excluding the program
// itself) with a progress window for a long run, and runs InitInstance with the real dialogs
// and message boxes. Returns the process exit status.
int RunWindowMode(const std::vector<std::string>& arguments, int& argc, char** argv);

}  // namespace kelvex
