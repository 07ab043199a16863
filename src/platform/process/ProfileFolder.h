#pragma once

#include <optional>
#include <string>

namespace kelvex {

// The user's profile folder: USERPROFILE when it is set and not empty, else HOME when it is
// set and not empty, else nothing. Taken as it is, of any length.
std::optional<std::string> ProfileFolder();

// The user's home folder: HOME when it is set and not empty, else, on POSIX systems, the
// home folder the password database gives the account of the real user id, else nothing.
// Every use of the home folder asks here.
std::optional<std::string> HomeFolder();

// On Windows the profile folder is USERPROFILE alone, and the home folder HOME alone.

}  // namespace kelvex
