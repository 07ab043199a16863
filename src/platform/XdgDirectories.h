#pragma once

#include <optional>
#include <string>

namespace kelvex {

// The user's data folder of the XDG base directories: XDG_DATA_HOME when it holds an absolute
// path, else HOME followed by "/.local/share" when HOME is set and not empty, else nothing.
std::optional<std::string> XdgDataHome();

}  // namespace kelvex
