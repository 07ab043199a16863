/*
 * Moves without replacing by trying renameat2 with RENAME_NOREPLACE, and only when the flag is
 * rejected (EINVAL or ENOSYS) by a link and an unlink.
 */
#include "platform/files/MoveNoReplace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace kelvex {

int MoveNoReplace(int fromFolder, const char* from, int toFolder, const char* to) {
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::linkat(fromFolder, from, toFolder, to, 0) != 0) return errno;
    if (::unlinkat(fromFolder, from, 0) == 0) return 0;
    // The new link is removed again so that the entry keeps only its old name.
    const int error = errno;
    ::unlinkat(toFolder, to, 0);
    return error;
}

}  // namespace kelvex
