#pragma once

#include <optional>
#include <string>

namespace kelvex {

// The absolute path of the running program's file (/proc/self/exe); nothing when the system
// does not tell. A program file replaced while it runs still gives the path it was started
// from.
std::optional<std::string> ProgramPath();

}  // namespace kelvex
