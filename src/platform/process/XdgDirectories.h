#pragma once

#include <optional>
#include <string>

namespace kelvex {

// The user's data folder of the XDG base directories: XDG_DATA_HOME when it holds an absolute
// path, else the home folder (HomeFolder) followed by "/.local/share", else nothing.
std::optional<std::string> XdgDataHome();

}  // namespace kelvex
