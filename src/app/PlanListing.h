#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/PlannedAction.h"

namespace kelvex {

// A path as a POSIX shell reads it back: bare when it holds only harmless characters,
// else in single quotes, and with $'...' for control characters and bytes that are not
// UTF-8. A name can never break or forge a line of the listing, nor steer the terminal.
std::string ShellQuoted(std::string_view text);

// True when `text` is valid UTF-8 without control characters: shown as it is, it can
// neither break a line nor steer a terminal.
bool IsPrintableText(std::string_view text);

// Why the action is taken, e.g. "older version" or "matches '*.bom'".
std::string ActionReasonText(const PlannedAction& action);

// One line of the listing, without its line feed: "remove PATH  (REASON)" or
// "rename PATH -> NAME", the path under `top` as the user named it.
std::string ListingLine(const PlannedAction& action, const std::string& top);

// The listing of a preview: one line an action, "remove PATH  (REASON)" or
// "rename PATH -> NAME", paths under `top` as the user named it, then the summary line.
void WritePlanListing(const Plan& plan, const std::string& top, std::ostream& out);

// "3 files, 12345 bytes, in 2 folders; nothing was removed."
std::string PlanSummaryText(const Plan& plan);

}  // namespace kelvex
