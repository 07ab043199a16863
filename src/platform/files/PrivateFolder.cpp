/*
 * Maps the platform's Failure to the PrivateFailure that PrivateFolder and PrivateFile report.
 */
#include "platform/files/PrivateFolder.h"

namespace kelvex {

PrivateFailure PrivateFailureOf(Failure failure) {
    switch (failure) {
        case Failure::None:
            return PrivateFailure::None;
        case Failure::PermissionDenied:
            return PrivateFailure::PermissionDenied;
        case Failure::ReadOnlyFileSystem:
            return PrivateFailure::ReadOnlyFileSystem;
        case Failure::DiskFull:
            return PrivateFailure::DiskFull;
        case Failure::NameTooLong:
            return PrivateFailure::NameTooLong;
        case Failure::Gone:
            return PrivateFailure::Gone;
        // Any Failure not named above becomes Other; Link, NotAFolder, NotOwn, Exists and NoPlace
        // are never produced here.
        default:
            return PrivateFailure::Other;
    }
}

}  // namespace kelvex
