#pragma once

// Windows only.

#include <windows.h>

#include "platform/files/FileSystem.h"

namespace kelvex {

// What an entry with these attributes is for the engine. A reparse point (junction,
// symbolic link, mount point) is an entry of its own: a folder one is never entered and
// never removed, a file one is removed as itself, never what it points to.
EntryKind KindOfAttributes(DWORD attributes);

}  // namespace kelvex
