#pragma once

// Windows only.

#include <windows.h>

#include <string_view>

#include "platform/windows/WinHandle.h"

namespace kelvex {

// Opens the entry `name` of the open folder `folder` itself (a link as the link), reached
// through the folder's handle rather than a path: the entry the walk sees, whatever a path to
// it would read as. `access` and `sharing` as for CreateFileW. An empty handle when it cannot
// be opened, with the reason in GetLastError.
WinHandle OpenInFolder(HANDLE folder, std::wstring_view name, DWORD access, DWORD sharing);

}  // namespace kelvex
