#pragma once

#include <functional>
#include <string>

#include "platform/FolderState.h"

namespace kelvex {

// What stands at the path itself (a link is never looked through).
FolderState ProbeFolder(const std::string& path);

// True when ProbeFolder finds a usable folder: a real directory (a link to one does not
// count) in which this user may create and replace files.
bool IsWritableDirectory(const std::string& path);

// Decides whether a folder is fit for use. Tests pass their own to stand for folders the
// user may not write: they run as root, where permission bits stop nothing.
using DirectoryProbe = std::function<bool(const std::string& path)>;

// Makes the folder and every missing parent, leaving existing ones as they are. Each
// cumulative prefix of the path ("/a", "/a/b", "/a/b/c") is created in turn; prefixes that
// exist or cannot be made are passed over. True when `isUsable` holds for the folder,
// either at once or after the creation.
bool EnsureDirectory(const std::string& path, const DirectoryProbe& isUsable = IsWritableDirectory);

}  // namespace kelvex
