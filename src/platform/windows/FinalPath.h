#pragma once

// Windows only.

#include <windows.h>

#include <optional>
#include <string>

namespace kelvex {

// The path the system itself gives an open file or folder now, in the long form
// ("\\?\C:\a" or "\\?\UNC\server\share\a"): what the user named may have passed through a
// junction, which could be pointed elsewhere while we work. Nothing when the system cannot
// tell, or tells a path that does not lead back to this very file or folder.
std::optional<std::wstring> FinalPath(HANDLE handle);

}  // namespace kelvex
