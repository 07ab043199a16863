/*
 * Answers PathInfo.h with stat, which follows links, and lstat, which does not.
 */
#include "platform/files/PathInfo.h"

#include <sys/stat.h>

namespace kelvex {

bool IsExistingDirectory(const std::string& path) {
    // A path holding a NUL is refused, since c_str would give the system only the part before it.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<FileIdentity> PathIdentity(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace kelvex
