#include "platform/trash/TrashCan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/files/DirectoryPath.h"
#include "platform/trash/HomeTrash.h"

namespace kelvex {
namespace {

// The trash at the top of the file system that holds `directory`: $topdir/.Trash/$uid when
// .Trash is a real folder with the sticky bit, else $topdir/.Trash-$uid.
Failure TopDirectoryTrash(int directory, TrashCan& can) {
    // Up through ".." until the next step would leave the file system or not move.
    FileDescriptor top(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
    struct stat here {};
    if (!top.IsOpen() || ::fstat(top.Get(), &here) != 0) return Failure::NoTrash;
    for (;;) {
        FileDescriptor parent(::openat(top.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (!parent.IsOpen() || ::fstat(parent.Get(), &above) != 0) return Failure::NoTrash;
        if (above.st_dev != here.st_dev || above.st_ino == here.st_ino) break;
        top = std::move(parent);
        here = above;
    }
    if (PathOfDirectory(top.Get(), can.pathsFrom) != Failure::None) return Failure::NoTrash;
    const std::string uid = std::to_string(::geteuid());

    // A shared .Trash counts only as a real folder with the sticky bit.
    struct stat shared {};
    if (::fstatat(top.Get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) != 0) {
        const FileDescriptor sharedTrash(
            ::openat(top.Get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        FileDescriptor own;
        if (sharedTrash.IsOpen() &&
            OwnTrashFolder(sharedTrash.Get(), uid.c_str(), own) == Failure::None &&
            OpenTrashCan(own.Get(), can) == Failure::None) {
            return Failure::None;
        }
    }
    FileDescriptor own;
    Failure failure = OwnTrashFolder(top.Get(), (".Trash-" + uid).c_str(), own);
    if (failure == Failure::None) failure = OpenTrashCan(own.Get(), can);
    // A top directory's trash that is not this user's is no trash for this user.
    return failure == Failure::TrashRefused ? Failure::NoTrash : failure;
}

}  // namespace

Failure TrashFailureOfErrno(int error) {
    const Failure failure = FailureOfErrno(error);
    return failure == Failure::DiskFull || failure == Failure::ReadOnlyFileSystem
               ? failure
               : Failure::NoTrash;
}

Failure OwnTrashFolder(int parent, const char* name, FileDescriptor& folder) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    folder = FileDescriptor(::openat(parent, name, kFlags));
    if (!folder.IsOpen() && errno == ENOENT) {
        if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) {
            return TrashFailureOfErrno(errno);
        }
        folder = FileDescriptor(::openat(parent, name, kFlags));
    }
    if (!folder.IsOpen()) {
        // A link, or something that is not a folder.
        return errno == ELOOP || errno == ENOTDIR ? Failure::TrashRefused
                                                  : TrashFailureOfErrno(errno);
    }
    struct stat info {};
    if (::fstat(folder.Get(), &info) != 0) return TrashFailureOfErrno(errno);
    return info.st_uid == ::geteuid() ? Failure::None : Failure::TrashRefused;
}

Failure OpenTrashCan(int trash, TrashCan& can) {
    const Failure files = OwnTrashFolder(trash, "files", can.files);
    return files != Failure::None ? files : OwnTrashFolder(trash, "info", can.info);
}

Failure FindTrashCan(int directory, dev_t device, TrashCan& can) {
    bool onDevice = false;
    const Failure home = FindHomeTrash(device, can, onDevice);
    // Never a top directory's trash for the home trash's file system.
    return onDevice ? home : TopDirectoryTrash(directory, can);
}

}  // namespace kelvex
