#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/PlannedAction.h"
#include "platform/UserShell.h"

namespace kelvex {

// A path as a POSIX shell reads it back: bare when it holds only harmless characters,
// else in single quotes, and with $'...' for control characters and bytes that are not
// UTF-8. A name can never break or forge a line of the listing, nor steer the terminal.
std::string ShellQuoted(std::string_view text);

// A path as PowerShell reads it back, with '\' between folders: bare when it holds only
// harmless characters, else in single quotes, and in double quotes with backtick escapes
// (`n, `t, `u{1b}) for control characters, line separators and what is not UTF-8. The
// typographic quotes that PowerShell also takes for quotes are escaped like the plain ones.
std::string PowerShellQuoted(std::string_view text);

// `text` quoted for `shell`.
std::string QuotedFor(UserShell shell, std::string_view text);

// The listing of a preview: one line an action, "remove PATH  (REASON)" or
// "rename PATH -> NAME", paths under `top` as the user named it, then the summary line;
// written the way the user's shell reads paths.
void WritePlanListing(const Plan& plan, const std::string& top, std::ostream& out,
                      UserShell shell = kUserShell);

// "3 files, 12345 bytes, in 2 folders; nothing was removed."
std::string PlanSummaryText(const Plan& plan);

}  // namespace kelvex
