#pragma once

#include <optional>
#include <string>

namespace kelvex {

// Where the user's programs keep what they record of their own runs: on Linux
// XDG_STATE_HOME when it holds an absolute path, else the home folder (HomeFolder) followed
// by "/.local/state"; on Windows LOCALAPPDATA. Nothing when neither can be told.
std::optional<std::string> UserStateFolder();

}  // namespace kelvex
