#include "platform/trash/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files/DirectoryPath.h"
#include "platform/process/UncutStep.h"
#include "platform/trash/TrashCan.h"
#include "platform/trash/TrashName.h"
#include "platform/trash/TrashRecord.h"

namespace kelvex {
namespace {

constexpr std::string_view kRecordEnding = ".trashinfo";
// Enough tries with a random part that only a broken trash runs out of them.
constexpr int kAttempts = 100;

// The longest name that files/ and info/ both take.
std::size_t NameRoom(const TrashCan& can) {
    long room = 255;
    for (const int fd : {can.files.Get(), can.info.Get()}) {
        const long max = ::fpathconf(fd, _PC_NAME_MAX);
        if (max > 0) room = std::min(room, max);
    }
    return static_cast<std::size_t>(room);
}

// The path a record of `can` holds for `entry` of the open folder `directory`.
Failure RecordedPath(int directory, const std::string& entry, const TrashCan& can,
                     std::string& path) {
    if (const Failure failure = PathOfDirectory(directory, path); failure != Failure::None) {
        return failure;
    }
    path += (path == "/" ? "" : "/") + entry;
    const std::string& top = can.pathsFrom;
    if (top.empty()) return Failure::None;
    if (top == "/") {
        path.erase(0, 1);
    } else if (path.starts_with(top + "/")) {
        path.erase(0, top.size() + 1);
    } else {
        return Failure::Other;  // moved off the top directory meanwhile
    }
    return Failure::None;
}

// Moves `entry` to `stored` in files/, never replacing; where the file system does not
// know the flag, a hard link cannot replace either.
int MoveIn(int directory, const std::string& entry, int files, const std::string& stored) {
    if (::renameat2(directory, entry.c_str(), files, stored.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::linkat(directory, entry.c_str(), files, stored.c_str(), 0) != 0) return errno;
    if (::unlinkat(directory, entry.c_str(), 0) == 0) return 0;
    const int error = errno;
    ::unlinkat(files, stored.c_str(), 0);
    return error;
}

}  // namespace

Failure MoveToTrashAt(int directoryFd, std::string_view name) {
    const std::string entry(name);
    struct stat info {};
    if (::fstatat(directoryFd, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return FailureOfErrno(errno);
    }
    if (S_ISDIR(info.st_mode)) return Failure::NotAFile;
    TrashCan can;
    if (const Failure failure = FindTrashCan(directoryFd, info.st_dev, can);
        failure != Failure::None) {
        return failure;
    }
    std::string original;
    if (const Failure failure = RecordedPath(directoryFd, entry, can, original);
        failure != Failure::None) {
        return failure;
    }
    const std::string record = TrashRecordText(original);
    const std::size_t nameRoom = NameRoom(can);
    if (nameRoom <= kRecordEnding.size()) return Failure::NameTooLong;

    // The record is made first and with O_EXCL: its name reserves the name in files/. Every
    // way out either moves the entry or removes the record again, and a stop signal waits
    // until it has: a record without its file would show a file as trashed that never was.
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const UncutStep uncut;
        const std::string stored = StoredTrashName(entry, attempt, nameRoom - kRecordEnding.size());
        const std::string recordName = stored + std::string(kRecordEnding);
        const int fd = ::openat(can.info.Get(), recordName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return FailureOfErrno(errno);
        }
        const bool written = WriteWholeText(fd, record);
        int error = written ? 0 : errno;
        if (::close(fd) != 0 && error == 0) error = errno;  // a write error may show only here
        if (error == 0) error = MoveIn(directoryFd, entry, can.files.Get(), stored);
        if (error == 0) return Failure::None;
        ::unlinkat(can.info.Get(), recordName.c_str(), 0);
        // A bind mount of the trash's file system: one device, yet no rename or link crosses
        // from one mount to the other.
        if (error == EXDEV) return Failure::TrashOnAnotherMount;
        if (error != EEXIST) return FailureOfErrno(error);  // EEXIST: a file without record
    }
    return Failure::Other;
}

}  // namespace kelvex
