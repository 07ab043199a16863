#pragma once

// POSIX only.

#include <string>

#include "platform/files/Failure.h"

namespace kelvex {

// The absolute path of the open folder `fd` as it is now, however long: the system's own
// answer where it has one and it still names this folder, else found by going up through
// ".." and looking for each folder in its parent.
Failure PathOfDirectory(int fd, std::string& path);

}  // namespace kelvex
