#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSystem.h"

namespace kelvex {

// True for the name of a folder in which deleted files wait to be put back: ".Trash" and
// ".Trash-" followed by digits (the freedesktop.org trash at the top of a file system),
// "$RECYCLE.BIN" and "RECYCLER" (the Recycle Bin of a Windows disk, also when it is mounted
// elsewhere or copied) and "System Volume Information". Letter case is not looked at: a
// Windows disk may spell them either way.
bool IsTrashFolderName(std::string_view name);

// Which folder the user's own trash is, when the system keeps it at a path of its own
// ($XDG_DATA_HOME/Trash) and it exists: it may have any name and lie anywhere. Nothing
// otherwise, and on Windows, whose Recycle Bin folders go by their names.
std::optional<FileIdentity> HomeTrashIdentity();

// The folder `path` names and every folder above it up to the root, the folder first, each
// as a full path with links resolved; empty when the path names no folder that can be
// reached.
std::vector<std::string> FolderAndItsParents(const std::string& path);

}  // namespace kelvex
