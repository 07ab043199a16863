#include "platform/files/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/files/FileDescriptor.h"

namespace kelvex {
namespace {

constexpr std::time_t kStaleAfterSeconds = 60;

bool Injected(const WriteFault& fault, WriteStep step) {
    if (!fault || !fault(step)) return false;
    errno = EIO;
    return true;
}

// Where the bytes must go: the file a link names, so that a linked settings file stays linked.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

// The folder part of a path ("" or ending in '/') and the name.
std::pair<std::string, std::string> SplitFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// "dir/.name.tmp-<pid>-<n>" beside "dir/name". O_EXCL makes a clash with any other file
// fail, and then another name is tried.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    const auto [folder, name] = SplitFolder(target);
    auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<unsigned long long>(::getpid()) << 32;
    for (int attempt = 0; attempt < 32; ++attempt) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        temporaryPath = folder + TemporaryPrefix(name) + std::to_string(::getpid()) + "-" +
                        std::to_string(seed >> 40);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view contents, const WriteFault& fault) {
    while (!contents.empty()) {
        if (Injected(fault, WriteStep::Write)) return false;
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself survive a crash. The new file is already in place, so a failure
// here does not make the write fail.
void SyncFolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) ::fsync(fd.Get());
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder, std::string_view name) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) return;
    const int copy = ::fcntl(directory.Get(), F_DUPFD_CLOEXEC, 0);
    DIR* stream = copy < 0 ? nullptr : ::fdopendir(copy);
    if (stream == nullptr) {
        if (copy >= 0) ::close(copy);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    const std::time_t now = std::time(nullptr);
    while (const dirent* item = ::readdir(stream)) {
        const std::string_view entry(item->d_name);
        if (!entry.starts_with(prefix)) continue;
        const std::optional<long> writer = TemporaryWriter(entry.substr(prefix.size()));
        if (!writer) continue;  // not a name we make
        struct stat info {};
        if (::fstatat(directory.Get(), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            continue;
        }
        // A save in progress renames its file within moments; one that is older, or whose
        // writer is gone, was left by a save that never finished.
        const bool old = now - info.st_mtime > kStaleAfterSeconds;
        const auto pid = static_cast<pid_t>(*writer);
        const bool writerGone =
            pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
        if (old || writerGone) ::unlinkat(directory.Get(), item->d_name, 0);
    }
    ::closedir(stream);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    // Without O_NONBLOCK a fifo at the path would hold the program here for good.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (count == 0) return contents;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         const WriteFault& fault) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    const std::string target = ResolveTarget(path);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return false;

    if (Injected(fault, WriteStep::Open)) return false;
    const auto [folder, name] = SplitFolder(target);
    RemoveStaleTemporaries(folder.empty() ? "." : folder, name);
    std::string temporaryPath;
    FileDescriptor fd(CreateTemporaryBeside(target, temporaryPath));
    if (!fd.IsOpen()) return false;

    bool written = WriteAll(fd.Get(), contents, fault);
    if (written && replacing) ::fchmod(fd.Get(), old.st_mode & 07777);
    if (written) {
        written = !Injected(fault, WriteStep::Flush) && ::fsync(fd.Get()) == 0;
    }
    written = fd.Close() && written;
    if (written) {
        written = !Injected(fault, WriteStep::Rename) &&
                  ::rename(temporaryPath.c_str(), target.c_str()) == 0;
    }
    if (!written) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

}  // namespace kelvex
