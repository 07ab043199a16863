#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Leftovers.h"
#include "app/UserShell.h"

namespace kelvex {

// The reason in plain words, e.g. "permission denied".
std::string FailureText(Failure failure);

// How many paths of each kind a result box shows; the terminal shows every path kept.
inline constexpr std::size_t kPathsInABox = 10;

// What a run did not do, for the end of its report; empty when nothing failed. The files
// that stayed, then the folders not read: for each, a line with the count, then one line a
// path with its reason, "  PATH  (permission denied)", the path under `top` as the user
// named it, quoted as the listing quotes it. At most `shown` paths of each kind, then
// "  MORE and N more" (`more` being "..." on a terminal, "…" in a box).
std::string LeftoversText(const Leftovers& leftovers, const std::string& top, bool toTrash,
                          std::size_t shown, std::string_view more, UserShell shell = kUserShell);

// A result box's text: the result as given, then, after a blank line, what did not happen,
// with at most kPathsInABox paths of each kind.
std::string ResultBoxText(std::string result, const Leftovers& leftovers, const std::string& top,
                          bool toTrash);

}  // namespace kelvex
