/*
 * Reads and writes whole files. ReadWholeFile accepts only regular files and reads them to the end
 * in 16 KiB chunks. WriteFileAtomically finds the real target of a link, writes into a fresh
 * temporary file in the same folder, copies the old permission bits, syncs and closes it, and
 * renames it over the target, so readers see either the old bytes or the new ones. Any failure
 * unlinks the temporary file. The optional WriteFault hook is asked before the open, before each
 * write call, before the flush and before the rename, and can fail any of those steps.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/FileDescriptor.h"

namespace kelvex {
namespace {

// An empty hook never fires; a firing hook sets errno to EIO, so callers take the same path as for
// a real I/O error.
bool Injected(const WriteFault& fault, WriteStep step) {
    if (!fault || !fault(step)) return false;
    errno = EIO;
    return true;
}

// Where the bytes must go: the file a link names, so that a linked settings file stays linked.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    // A missing path or one that is not a link is used as given, so a new file is created at the
    // path itself.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    // realpath resolves the whole chain of links; when it fails, as for a dangling link, the
    // rename later replaces the link itself.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

// "dir/.name.tmp-<n>" beside "dir/name". O_EXCL makes a clash with any other file fail, and
// then another name is tried.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    // For example, "a/b.conf" gives "a/.b.conf.tmp-<n>"; with no slash the temporary file goes in
    // the current folder.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<unsigned long long>(::getpid()) << 32;
    for (int attempt = 0; attempt < 32; ++attempt) {
        // Each attempt advances a linear congruential step, and its top 24 bits become the suffix,
        // from 0 to 16777215.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        temporaryPath = folder + "." + name + ".tmp-" + std::to_string(seed >> 40);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any error other than a name clash ends the search at once with -1; so do 32 clashes.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view contents, const WriteFault& fault) {
    while (!contents.empty()) {
        // The hook is asked before every write call, so it can fail the write after part of the
        // file is already written.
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // A NUL inside the string would cut the path short at c_str, so such paths are refused.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    // Without O_NONBLOCK a fifo at the path would hold the program here for good.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen()) return std::nullopt;
    struct stat info {};
    // Directories, devices and fifos are refused even when they open.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // End of file: an empty file gives an empty string, not nullopt.
        if (count == 0) return contents;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         const WriteFault& fault) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    const std::string target = ResolveTarget(path);
    struct stat old {};
    // stat follows links; a target that exists decides whether its permission bits are copied.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return false;

    if (Injected(fault, WriteStep::Open)) return false;
    std::string temporaryPath;
    FileDescriptor fd(CreateTemporaryBeside(target, temporaryPath));
    if (!fd.IsOpen()) return false;

    bool written = WriteAll(fd.Get(), contents, fault);
    // Only the mode bits are applied, and a failing fchmod is ignored.
    if (written && replacing) ::fchmod(fd.Get(), old.st_mode & 07777);
    if (written) {
        written = !Injected(fault, WriteStep::Flush) && ::fsync(fd.Get()) == 0;
    }
    // The descriptor is closed even after a failed write, before any unlink, and a failing close
    // fails the whole write.
    written = fd.Close() && written;
    if (written) {
        written = !Injected(fault, WriteStep::Rename) &&
                  ::rename(temporaryPath.c_str(), target.c_str()) == 0;
    }
    // Every failure after the temporary file was created removes it, including a failed rename.
    if (!written) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

}  // namespace kelvex
