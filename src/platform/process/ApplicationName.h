#pragma once

#include <string>

namespace kelvex {

// The running program's file name without its extension ("kelvex"): the caption of the
// messages that belong to no window of their own.
std::string ApplicationName();

}  // namespace kelvex
