#pragma once

#include <optional>
#include <string>

namespace kelvex {

// The user's profile folder: USERPROFILE when it is set and not empty, else HOME when it is
// set and not empty, else nothing. Taken as it is, of any length.
std::optional<std::string> ProfileFolder();

// The user's home folder: HOME when it is set and not empty, else nothing.
std::optional<std::string> HomeFolder();

// On Windows the profile folder is USERPROFILE alone.

}  // namespace kelvex
