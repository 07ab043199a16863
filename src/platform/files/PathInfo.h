#pragma once

#include <optional>
#include <string>

#include "platform/files/FileSystem.h"

namespace kelvex {

// True when the path names a directory, reached through links if need be.
bool IsExistingDirectory(const std::string& path);

// True when something, of any kind, stands at the path (a link is not looked through).
bool PathExists(const std::string& path);

// Which file or folder the path names, reached through links (device and inode, or volume
// and file index; no change time); nothing when it names none.
std::optional<FileIdentity> PathIdentity(const std::string& path);

}  // namespace kelvex
