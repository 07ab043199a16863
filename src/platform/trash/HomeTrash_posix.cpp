#include "platform/trash/HomeTrash.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/XdgDirectories.h"

namespace kelvex {
namespace {

// The folders from the root down to the folder that holds the home trash.
std::vector<std::string> DataHomeSteps() {
    const std::optional<std::string> dataHome = XdgDataHome();
    // A relative home folder is no place to start from.
    if (!dataHome || !dataHome->starts_with('/')) return {};
    const std::string& folder = *dataHome;
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        const std::string step = folder.substr(start, end - start);
        if (!step.empty() && step != ".") steps.push_back(step);
        start = end + 1;
    }
    return steps;
}

dev_t DeviceOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_dev : dev_t{};
}

}  // namespace

Failure FindHomeTrash(dev_t device, TrashCan& can, bool& onDevice) {
    onDevice = false;
    const std::vector<std::string> steps = DataHomeSteps();
    FileDescriptor folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (steps.empty() || !folder.IsOpen()) return Failure::NoTrash;

    // Down as far as the folders exist. The folders the user named, and those of a data home
    // set up before, are followed through links as the user made them.
    std::size_t reached = 0;
    int stoppedBy = 0;
    for (; reached < steps.size(); ++reached) {
        FileDescriptor next(
            ::openat(folder.Get(), steps[reached].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!next.IsOpen()) {
            stoppedBy = errno;
            break;
        }
        folder = std::move(next);
    }

    // The home trash's file system: the trash's own where it is a real folder, else that of
    // the deepest folder on the way to it, where it would be made.
    dev_t trashDevice = DeviceOf(folder.Get());
    struct stat trash {};
    if (reached == steps.size() &&
        ::fstatat(folder.Get(), "Trash", &trash, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(trash.st_mode)) {
        trashDevice = trash.st_dev;
    }
    if (trashDevice != device) return Failure::NoTrash;
    onDevice = true;
    if (stoppedBy != 0 && stoppedBy != ENOENT) return TrashFailureOfErrno(stoppedBy);

    // The missing folders, made for this user alone and never entered through a link.
    for (; reached < steps.size(); ++reached) {
        const char* step = steps[reached].c_str();
        if (::mkdirat(folder.Get(), step, 0700) != 0 && errno != EEXIST) {
            return TrashFailureOfErrno(errno);
        }
        FileDescriptor next(
            ::openat(folder.Get(), step, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen()) return TrashFailureOfErrno(errno);
        folder = std::move(next);
    }
    FileDescriptor own;
    const Failure failure = OwnTrashFolder(folder.Get(), "Trash", own);
    can.pathsFrom.clear();
    return failure != Failure::None ? failure : OpenTrashCan(own.Get(), can);
}

}  // namespace kelvex
