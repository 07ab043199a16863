#pragma once

#include <string>

namespace kelvex {

// True when the path names a directory, reached through links if need be.
bool IsDirectoryPath(const std::string& path);

}  // namespace kelvex
