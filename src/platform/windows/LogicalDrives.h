#pragma once

// Windows only.

#include <vector>

#include "platform/files/Mounts.h"

namespace kelvex {

// The drives to start browsing from, "A:\" to "Z:\" in letter order, each with the type
// the system gives it; drives of an unknown type or without a root are left out.
std::vector<RootFolder> ListLogicalDrives();

}  // namespace kelvex
