#pragma once

#include "app/CPurgeApp.h"
#include "dialogs/Startup.h"

namespace kelvex {

// Creates the application object and runs InitInstance with the real dialogs and message
// boxes. Returns the process exit status.
int RunWindowMode(const CPurgeApp& app, int& argc, char** argv);

}  // namespace kelvex
