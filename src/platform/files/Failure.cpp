/*
 * Maps a C library error number to a Failure a user can act on. Several numbers share one Failure,
 * as EACCES and EPERM do, and any number not listed becomes Other.
 */
#include "platform/files/Failure.h"

#include <cerrno>

namespace kelvex {

Failure FailureOfErrno(int error) {
    switch (error) {
        case 0:
            return Failure::None;
        case EACCES:
        case EPERM:
            return Failure::PermissionDenied;
        case EROFS:
            return Failure::ReadOnlyFileSystem;
        case ENAMETOOLONG:
            return Failure::NameTooLong;
        case ENOSPC:
            return Failure::DiskFull;
#ifdef EDQUOT
        case EDQUOT:
            return Failure::DiskFull;
#endif
        case ENOENT:
            return Failure::Gone;
        case EBUSY:
        case ETXTBSY:
            return Failure::InUse;
        case EISDIR:
            return Failure::NotAFile;
        default:
            return Failure::Other;
    }
}

}  // namespace kelvex
