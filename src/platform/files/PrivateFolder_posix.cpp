/*
 * Implements PrivateFolder and PrivateFile on file descriptors. Open walks from "/" one openat at
 * a time, following links through the base but refusing them in the own folders, and keeps the
 * last descriptor. Create, FileNames, Remove and Read then name entries relative to that held
 * descriptor, rejecting any name with a separator. Errors arrive as errno and are turned into
 * PrivateFailure by PrivateFailureOfErrno.
 */
#include "platform/files/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileDescriptor.h"

namespace kelvex {
namespace {

// O_DIRECTORY makes an open of anything but a folder fail with ENOTDIR; O_CLOEXEC keeps the
// descriptor out of child processes.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// ELOOP is what O_NOFOLLOW gives for a link, so it is read as Link before the general mapping.
PrivateFailure PrivateFailureOfErrno(int error) {
    switch (error) {
        case ELOOP:
            return PrivateFailure::Link;
        case ENOTDIR:
            return PrivateFailure::NotAFolder;
        case EEXIST:
            return PrivateFailure::Exists;
        default:
            return PrivateFailureOf(FailureOfErrno(error));
    }
}

// A name of one step below a folder: no separator, not "." or "..".
bool IsPlainName(std::string_view name) {
    // The view of length 2 holds both '/' and NUL; the literal alone would stop at the NUL.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Opens `name` below `parent`, making it (0700) when it is missing.
PrivateFailure OpenOrMake(int parent, const std::string& name, int flags, FileDescriptor& folder) {
    // A first open, then mkdirat and a second open only on ENOENT, so a folder that is there is
    // never touched by mkdirat.
    folder = FileDescriptor(::openat(parent, name.c_str(), flags));
    if (!folder.IsOpen() && errno == ENOENT) {
        // EEXIST is let through: another process may make the folder between the open and mkdirat,
        // and the second open then takes that one.
        if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
            return PrivateFailureOfErrno(errno);
        }
        folder = FileDescriptor(::openat(parent, name.c_str(), flags));
    }
    if (folder.IsOpen()) return PrivateFailure::None;
    // errno is saved first because fstatat below may overwrite it.
    const int error = errno;
    // A link refused by O_NOFOLLOW shows as "not a folder" when a folder was asked for.
    struct stat info {};
    if ((flags & O_NOFOLLOW) != 0 &&
        ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        return PrivateFailure::Link;
    }
    return PrivateFailureOfErrno(error);
}

// The folders of an absolute path from the root down.
std::vector<std::string> StepsOf(const std::string& path) {
    std::vector<std::string> steps;
    // Starting at 1 skips the leading slash; empty and "." steps are dropped, so "/home//me/./x"
    // gives home, me, x. Running to size inclusive takes the last step when there is no trailing
    // slash.
    for (std::size_t start = 1; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start && path.compare(start, end - start, ".") != 0) {
            steps.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return steps;
}

}  // namespace

struct PrivateFile::Handle {
    FileDescriptor fd;
};

struct PrivateFolder::Handle {
    FileDescriptor fd;
};

PrivateFile::PrivateFile() = default;
PrivateFile::PrivateFile(PrivateFile&&) noexcept = default;
PrivateFile& PrivateFile::operator=(PrivateFile&&) noexcept = default;
PrivateFile::~PrivateFile() = default;

bool PrivateFile::IsOpen() const { return m_handle && m_handle->fd.IsOpen(); }

// EINTR retries the same write; a short write drops what was written and loops on the rest.
PrivateFailure PrivateFile::Append(std::string_view text) {
    if (!IsOpen()) return PrivateFailure::Other;
    while (!text.empty()) {
        const ssize_t written = ::write(m_handle->fd.Get(), text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return PrivateFailureOfErrno(errno);
        // A write of zero bytes for a non-empty request is taken as no room left.
        if (written == 0) return PrivateFailure::DiskFull;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return PrivateFailure::None;
}

PrivateFailure PrivateFile::Sync() {
    if (!IsOpen()) return PrivateFailure::Other;
    // fdatasync flushes the data and the metadata needed to read it back.
    return ::fdatasync(m_handle->fd.Get()) == 0 ? PrivateFailure::None
                                                : PrivateFailureOfErrno(errno);
}

PrivateFailure PrivateFile::Close() {
    if (!IsOpen()) return PrivateFailure::None;
    return m_handle->fd.Close() ? PrivateFailure::None : PrivateFailureOfErrno(errno);
}

PrivateFolder::PrivateFolder() = default;
PrivateFolder::PrivateFolder(PrivateFolder&&) noexcept = default;
PrivateFolder& PrivateFolder::operator=(PrivateFolder&&) noexcept = default;
PrivateFolder::~PrivateFolder() = default;

PrivateFailure PrivateFolder::Open(const std::string& base, const std::vector<std::string>& own,
                                   PrivateFolder& folder) {
    // Never the current directory, nor a folder found from it.
    if (!base.starts_with('/')) return PrivateFailure::NoPlace;
    // Each step is opened, or made, below the one before, which is how the missing parents of base
    // come to be made.
    FileDescriptor at(::open("/", kFolderFlags));
    if (!at.IsOpen()) return PrivateFailureOfErrno(errno);
    for (const std::string& step : StepsOf(base)) {
        FileDescriptor next;
        // The base steps use kFolderFlags without O_NOFOLLOW, so links the user put in base are
        // followed.
        if (const PrivateFailure failure = OpenOrMake(at.Get(), step, kFolderFlags, next);
            failure != PrivateFailure::None) {
            return failure;
        }
        at = std::move(next);
    }
    std::string path = base;
    for (const std::string& name : own) {
        // A name with a separator or a dot name would leave the folder just held.
        if (!IsPlainName(name)) return PrivateFailure::Other;
        FileDescriptor next;
        if (const PrivateFailure failure =
                OpenOrMake(at.Get(), name, kFolderFlags | O_NOFOLLOW, next);
            failure != PrivateFailure::None) {
            return failure;
        }
        struct stat info {};
        if (::fstat(next.Get(), &info) != 0) return PrivateFailureOfErrno(errno);
        // The folder must belong to the effective user; one made by mkdirat above does, one found
        // there may not.
        if (info.st_uid != ::geteuid()) return PrivateFailure::NotOwn;
        // Only the group and other bits are tested: 0755 has 055 there and is set to 0700, while
        // 0700 or 0500 is left as is.
        if ((info.st_mode & 077) != 0 && ::fchmod(next.Get(), 0700) != 0) {
            return PrivateFailureOfErrno(errno);
        }
        at = std::move(next);
        // The separator is added only when missing, so base "/" and name "x" give "/x", not "//x".
        if (!path.ends_with('/')) path += '/';
        path += name;
    }
    // folder is written only on success; every earlier return leaves it as it was.
    folder.m_handle = std::make_unique<Handle>(Handle{std::move(at)});
    folder.m_path = std::move(path);
    return PrivateFailure::None;
}

const std::string& PrivateFolder::Path() const { return m_path; }

PrivateFailure PrivateFolder::Create(std::string_view name, PrivateFile& file) {
    // IsPlainName keeps the new file directly in the held folder.
    if (!m_handle || !IsPlainName(name)) return PrivateFailure::Other;
    const std::string entry(name);
    // O_EXCL makes a file that is there already, a link among them, a failure.
    FileDescriptor fd(::openat(m_handle->fd.Get(), entry.c_str(),
                               O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               0600));
    if (!fd.IsOpen()) return PrivateFailureOfErrno(errno);
    file.m_handle = std::make_unique<PrivateFile::Handle>(PrivateFile::Handle{std::move(fd)});
    return PrivateFailure::None;
}

std::optional<std::vector<std::string>> PrivateFolder::FileNames() const {
    if (!m_handle) return std::nullopt;
    // fdopendir takes the descriptor it is given and closedir closes it, so the listing works on a
    // fresh descriptor of "." and the held one stays open.
    const int listed = ::openat(m_handle->fd.Get(), ".", kFolderFlags);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0) ::close(listed);
        return std::nullopt;
    }
    std::vector<std::string> names;
    // errno is cleared before each readdir so that a null return with errno still zero means the
    // end, not an error.
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW makes a link report as a link, so only regular files themselves are
        // named; "." and ".." are folders and left out.
        if (::fstatat(m_handle->fd.Get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            names.emplace_back(entry->d_name);
        }
        errno = 0;
    }
    // A failed readdir gives nothing rather than a partial list.
    const bool whole = errno == 0;
    ::closedir(listing);
    return whole ? std::optional(std::move(names)) : std::nullopt;
}

PrivateFailure PrivateFolder::Remove(std::string_view name) {
    if (!m_handle || !IsPlainName(name)) return PrivateFailure::Other;
    // unlinkat with flags 0 removes a file or a link itself and fails on a folder.
    return ::unlinkat(m_handle->fd.Get(), std::string(name).c_str(), 0) == 0
               ? PrivateFailure::None
               : PrivateFailureOfErrno(errno);
}

std::optional<std::string> PrivateFolder::Read(std::string_view name) const {
    if (!m_handle || !IsPlainName(name)) return std::nullopt;
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps the open of a FIFO from
    // waiting before the regular-file test rejects it.
    const FileDescriptor fd(::openat(m_handle->fd.Get(), std::string(name).c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Reads in 64 KiB pieces until read returns 0; EINTR retries, and any other error drops
        // what was read.
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace kelvex
