#pragma once

#include <cstdint>

namespace kelvex {

// Why an action on an entry did not happen, in the words a user can act on. None: it did.
enum class Failure : std::uint8_t {
    None,
    PermissionDenied,     // the system refused it to this user
    ReadOnlyFileSystem,   // the file system takes no changes
    NoTrash,              // its file system has no trash this user may use
    TrashRefused,         // the trash is a link, not a folder, or not this user's
    TrashOnAnotherMount,  // one file system, but the trash is on another mount of it
    NameTooLong,          // a name or path longer than the system takes
    PathTooLongForTrash,  // a path longer than the trash takes, whatever its name (Windows: 260)
    NameNotTaken,         // a name the trash cannot take back whole (Windows: a final dot)
    FolderNotTaken,       // a folder on its path the trash would read as another (a final dot)
    DiskFull,             // no room left (or over quota) where it had to go
    ChangedSincePreview,  // no longer the file the preview showed
    Gone,                 // no longer there
    InUse,                // another program holds it open
    NotAFile,             // a folder, or a link Windows would follow: never removed
    Other,                // anything else the system said
};

// The failure a C library error number (errno) stands for.
Failure FailureOfErrno(int error);

// The failure a Windows error code (GetLastError) stands for. Windows only.
Failure FailureOfWindowsError(unsigned long error);

}  // namespace kelvex
