#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "app/PrintableText.h"
#include "engine/DirectoryGuard.h"
#include "engine/PlannedAction.h"
#include "app/UserShell.h"

namespace kelvex {

// A path as a POSIX shell reads it back: bare when it holds only harmless characters,
// else in single quotes, and in $'...' with the escapes of GNU ls (\n, \302\233) when it
// holds control characters, line separators or bytes that are not UTF-8. A name can never
// break or forge a line of the listing, nor steer the terminal.
std::string ShellQuoted(std::string_view text);

// A path as PowerShell reads it back, with '\' between folders: bare when it holds only
// harmless characters, else in single quotes, and in double quotes with backtick escapes
// (`n, `t, `u{1b}) for control characters, line separators and what is not UTF-8. The
// typographic quotes that PowerShell also takes for quotes are escaped like the plain ones.
std::string PowerShellQuoted(std::string_view text);

// `text` quoted for `shell`.
std::string QuotedFor(UserShell shell, std::string_view text);

// Why the action is taken, e.g. "older version" or "matches '*.bom'".
std::string ActionReasonText(const PlannedAction& action, UserShell shell = kUserShell);

// `relative` (names joined by '/') under `top`, the folder as the user named it, with the
// separator the user's shell reads; `top` alone when `relative` is empty.
std::string PathUnder(const std::string& top, std::string_view relative,
                      UserShell shell = kUserShell);

// One line of the listing, without its line feed: "remove PATH  (REASON)" or
// "rename PATH -> NAME", the path under `top` as the user named it.
std::string ListingLine(const PlannedAction& action, const std::string& top,
                        UserShell shell = kUserShell);

// Why a run leaves a folder alone: "a trash folder" or "protected by .kelvexkeep".
std::string SkipReasonText(SkipReason reason);

// "skip PATH  (a trash folder)" or "skip PATH  (protected by .kelvexkeep)", without its
// line feed.
std::string SkipLine(const SkippedDirectory& skipped, const std::string& top,
                     UserShell shell = kUserShell);

// The listing of a preview: one line an action, "remove PATH  (REASON)" or
// "rename PATH -> NAME", then one line for each folder the run left alone, paths under
// `top` as the user named it, then the summary line; written the way the user's shell
// reads paths.
void WritePlanListing(const Plan& plan, std::span<const SkippedDirectory> skipped,
                      const std::string& top, std::ostream& out, UserShell shell = kUserShell);

// "3 files, 12345 bytes, in 2 folders; nothing was removed." ("1 file", "1 folder").
std::string PlanSummaryText(const Plan& plan);

// "1 file", "2 files": the count and the word, plural but for one.
std::string Counted(std::uint64_t count, const char* singular);

}  // namespace kelvex
