#include "platform/files/WriteAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvex {

WriteAccess WriteAccessOf(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return WriteAccess::Absent;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return WriteAccess::Absent;
    // Root may write any file: the owner's write bit is the user's word that it stays.
    if ((info.st_mode & S_IWUSR) == 0) return WriteAccess::ReadOnly;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        return WriteAccess::ReadOnly;
    }
    return WriteAccess::Writable;
}

}  // namespace kelvex
