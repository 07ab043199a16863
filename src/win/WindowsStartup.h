#pragma once

#include "app/CPurgeApp.h"
#include "platform/MessageSink.h"

namespace kelvex {

// Said when the program is started without arguments: the Windows build has no window
// mode yet.
inline constexpr std::string_view kNoWindowModeText =
    "The window mode of Kelvex is not available on Windows yet.\n"
    "Use the command mode: kelvex /? shows how.";

// The windows of a decided command line where no console takes the texts, in the order and
// with the exit statuses of the window mode's start-up on Linux: the splash after a command,
// then its result box with /G (or the box of a run stopped for lack of memory); the usage
// dialog for help or a rejected command line; a message box for the missing window mode.
// Returns the process exit status.
int RunWithWindows(const CPurgeApp& app, IMessageSink& messages);

}  // namespace kelvex
