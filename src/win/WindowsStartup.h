#pragma once

#include "app/CPurgeApp.h"
#include "platform/MessageSink.h"

namespace kelvex {

// Said when the program is started without arguments: the Windows build has no window
// mode yet.
inline constexpr std::string_view kNoWindowModeText =
    "The window mode of Kelvex is not available on Windows yet.\n"
    "Use the command mode: kelvex /? shows how.";

// Opens the windows of a decided command line (InitInstance) as native dialogs and message
// boxes. Returns the process exit status.
int RunWithWindows(const CPurgeApp& app, IMessageSink& messages);

}  // namespace kelvex
