#pragma once

// Windows only.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileSystem.h"

namespace kelvex {

// The path the shell is given for the entry `name` of the folder at `folder` (the long form
// "\\?\C:\a" or "\\?\UNC\server\share\a"): the plain form of the same path. Nothing when
// the shell could take it for another entry or cannot take it at all: a part ending in a
// dot or a blank (the shell drops those, and "a.prt.1." would become "a.prt.1"), a
// wildcard, a volume path, or 260 characters and more.
std::optional<std::wstring> ShellPathOf(std::wstring_view folder, std::wstring_view name);

// Moves the file `name` of the open folder `folder` into the Recycle Bin through the
// shell, silently: no confirmation, no error box. The path is built from the held folder
// as the system names it now, and given to the shell only when the shell, reading it its own
// way, reaches the very file the folder holds under that name; else the file stays, and the
// answer is FolderNotTaken or NameNotTaken. Refused (Failed) when the entry is a folder or a
// reparse point. A file that cannot reach the Recycle Bin is never deleted instead, nor
// copied there: it stays, and the answer is NoTrash, or InUse when the shell found it held
// open by another program.
Failure MoveToRecycleBin(HANDLE folder, std::wstring_view name);

}  // namespace kelvex
