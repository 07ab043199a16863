#include "platform/files/DirectoryPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileDescriptor.h"

namespace kelvex {
namespace {

bool SameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The system's own name for an open folder. It has none beyond PATH_MAX bytes (the kernel
// writes the path into a buffer of that size and says ENAMETOOLONG), and it appends
// " (deleted)" to a removed folder: only a path that leads back to this very folder counts.
bool SystemPathOf(int fd, const struct stat& folder, std::string& path) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= text.size() || text[0] != '/') {
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    struct stat there {};
    if (::stat(text.c_str(), &there) != 0 || !SameFolder(there, folder)) return false;
    path = std::move(text);
    return true;
}

// The name of `child` in the open folder `parent`: first among the entries whose listed
// inode matches, then among all folders (a mount point is listed with the inode below it).
Failure NameIn(int parent, const struct stat& child, std::string& name) {
    const int listed = ::fcntl(parent, F_DUPFD_CLOEXEC, 0);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        const int error = errno;
        if (listed >= 0) ::close(listed);
        return FailureOfErrno(error);
    }
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        ::rewinddir(listing);
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view entryName = entry->d_name;
            if (entryName == "." || entryName == "..") continue;
            const bool candidate = pass == 0
                                       ? entry->d_ino == child.st_ino
                                       : entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
            struct stat info {};
            if (candidate && ::fstatat(parent, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                SameFolder(info, child)) {
                name = entryName;
                found = true;
                break;
            }
        }
    }
    ::closedir(listing);
    // Not there any more: moved away while its path was looked for.
    return found ? Failure::None : Failure::Gone;
}

}  // namespace

Failure PathOfDirectory(int fd, std::string& path) {
    FileDescriptor here(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    struct stat folder {};
    if (!here.IsOpen() || ::fstat(here.Get(), &folder) != 0) return FailureOfErrno(errno);
    std::vector<std::string> below;  // the names under `here`, deepest first
    std::string start;
    while (!SystemPathOf(here.Get(), folder, start)) {
        FileDescriptor parent(::openat(here.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (!parent.IsOpen() || ::fstat(parent.Get(), &above) != 0) return FailureOfErrno(errno);
        if (SameFolder(above, folder)) {
            start = "/";
            break;
        }
        std::string name;
        if (const Failure failure = NameIn(parent.Get(), folder, name); failure != Failure::None) {
            return failure;
        }
        below.push_back(std::move(name));
        here = std::move(parent);
        folder = above;
    }
    path = std::move(start);
    for (auto name = below.rbegin(); name != below.rend(); ++name) {
        if (path.back() != '/') path += '/';
        path += *name;
    }
    return Failure::None;
}

}  // namespace kelvex
