#include "platform/files/DirectoryState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvex {

DirectoryState ProbeDirectory(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return DirectoryState::Unusable;
    // A trailing slash would make lstat look through a link; the folder itself must not be one.
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        return errno == ENOENT ? DirectoryState::Missing : DirectoryState::Unusable;
    }
    if (S_ISLNK(info.st_mode)) return DirectoryState::Link;
    if (!S_ISDIR(info.st_mode)) return DirectoryState::NotADirectory;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0
               ? DirectoryState::Usable
               : DirectoryState::Unusable;
}

bool IsWritableDirectory(const std::string& path) {
    return ProbeDirectory(path) == DirectoryState::Usable;
}

bool EnsureDirectory(const std::string& path, const DirectoryProbe& isUsable) {
    if (path.find('\0') != std::string::npos) return false;
    if (isUsable(path)) return true;
    for (std::size_t end = 0; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/') continue;
        // The prefix before a leading slash is empty: the root, which always exists.
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty()) ::mkdir(prefix.c_str(), 0777);
    }
    return isUsable(path);
}

}  // namespace kelvex
