/*
 * Maps a Windows error code to a Failure, grouping codes that mean the same to a user, such as a
 * full disk and an exceeded quota. Any code not listed becomes Other.
 */
#include "platform/files/Failure.h"

#include <windows.h>

// Codes that MinGW-w64's headers leave out.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
// Each fallback is defined only when the headers lack the name, so the switch below compiles with
// either set of headers.
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

namespace kelvex {

Failure FailureOfWindowsError(unsigned long error) {
    switch (error) {
        case ERROR_SUCCESS:
            return Failure::None;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return Failure::PermissionDenied;
        case ERROR_WRITE_PROTECT:
            return Failure::ReadOnlyFileSystem;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return Failure::NameTooLong;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_QUOTA_EXCEEDED:
            return Failure::DiskFull;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return Failure::Gone;
        // A file held open by another program and a locked range of it both count as InUse.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return Failure::InUse;
        case ERROR_DIRECTORY_NOT_SUPPORTED:
            return Failure::NotAFile;
        default:
            return Failure::Other;
    }
}

}  // namespace kelvex
