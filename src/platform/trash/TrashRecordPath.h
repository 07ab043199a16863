#pragma once

// POSIX only.

#include <optional>
#include <string>
#include <string_view>

namespace kelvex {

// The path a .trashinfo record holds: its first "Path=" line with each %XX undone into its
// byte (a '%' without two hex digits stays as it is, as trash-cli reads it). Nothing when the
// record has no such line, or the path is empty or holds a NUL byte.
std::optional<std::string> PathInTrashRecord(std::string_view record);

}  // namespace kelvex
