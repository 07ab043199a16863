#pragma once

#include "app/CPurgeApp.h"
#include "settings/MessageSink.h"

namespace kelvex {

// Opens the windows of a decided command line (InitInstance) as native dialogs and message
// boxes: the main window in window mode. Returns the process exit status.
int RunWithWindows(const CPurgeApp& app, IMessageSink& messages);

}  // namespace kelvex
