#include "platform/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

namespace kelvex {
namespace {

// An open folder, closed at the end.
class OpenFolder {
public:
    explicit OpenFolder(int fd = -1) : m_fd(fd) {}
    OpenFolder(OpenFolder&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    OpenFolder& operator=(OpenFolder&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The two folders of one trash, and where paths in its records start from.
struct TrashCan {
    OpenFolder files;
    OpenFolder info;
    std::string pathsFrom;  // empty: absolute paths (the home trash); else the top directory
};

// A folder below `parent` that is this user's alone: a real folder, not a link, owned by
// the user. Made with mode 0700 when missing.
OpenFolder OwnFolder(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return OpenFolder();
    OpenFolder folder(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0 || info.st_uid != ::geteuid()) {
        return OpenFolder();
    }
    return folder;
}

std::unique_ptr<TrashCan> OpenTrashCan(int trash, std::string pathsFrom) {
    auto can = std::make_unique<TrashCan>();
    can->files = OwnFolder(trash, "files");
    can->info = OwnFolder(trash, "info");
    can->pathsFrom = std::move(pathsFrom);
    if (!can->files.IsOpen() || !can->info.IsOpen()) return nullptr;
    return can;
}

// Where an open folder is now.
std::string PathOf(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(4096, '\0');
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

dev_t DeviceOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_dev : dev_t{};
}

// The home trash, when it lies on `device`.
std::unique_ptr<TrashCan> HomeTrash(dev_t device) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string folder;
    if (dataHome != nullptr && dataHome[0] == '/') {
        folder = dataHome;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.local/share";
    } else {
        return nullptr;
    }
    const OpenFolder data(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data.IsOpen() || DeviceOf(data.Get()) != device) return nullptr;
    const OpenFolder trash = OwnFolder(data.Get(), "Trash");
    return trash.IsOpen() ? OpenTrashCan(trash.Get(), {}) : nullptr;
}

// The trash at the top of the file system that holds `directory`.
std::unique_ptr<TrashCan> TopDirectoryTrash(int directory) {
    // Up through ".." until the next step would leave the file system or not move.
    OpenFolder top(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
    struct stat here {};
    if (!top.IsOpen() || ::fstat(top.Get(), &here) != 0) return nullptr;
    for (;;) {
        OpenFolder parent(::openat(top.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (!parent.IsOpen() || ::fstat(parent.Get(), &above) != 0) return nullptr;
        if (above.st_dev != here.st_dev || above.st_ino == here.st_ino) break;
        top = std::move(parent);
        here = above;
    }
    const std::string topPath = PathOf(top.Get());
    if (topPath.empty()) return nullptr;
    const std::string uid = std::to_string(::geteuid());

    // A shared .Trash counts only as a real folder with the sticky bit.
    struct stat shared {};
    if (::fstatat(top.Get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) != 0) {
        const OpenFolder sharedTrash(
            ::openat(top.Get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const OpenFolder own =
            sharedTrash.IsOpen() ? OwnFolder(sharedTrash.Get(), uid) : OpenFolder();
        if (own.IsOpen()) {
            if (auto can = OpenTrashCan(own.Get(), topPath)) return can;
        }
    }
    const OpenFolder own = OwnFolder(top.Get(), ".Trash-" + uid);
    return own.IsOpen() ? OpenTrashCan(own.Get(), topPath) : nullptr;
}

// The trash for a file on `device` in `directory`, looked up afresh for every file: a trash
// emptied, removed or replaced during a run is never written through a stale handle.
std::unique_ptr<TrashCan> TrashFor(int directory, dev_t device) {
    std::unique_ptr<TrashCan> can = HomeTrash(device);
    return can ? std::move(can) : TopDirectoryTrash(directory);
}

// A path as a .trashinfo record holds it: every byte but the unreserved ones and '/'
// written %XX.
std::string Escaped(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') ||
                          std::string_view("-_.~/!*'()").find(c) != std::string_view::npos;
        if (keep) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        }
    }
    return escaped;
}

std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

Failure MoveToTrashAt(int directoryFd, std::string_view name) {
    const std::string entry(name);
    struct stat info {};
    if (::fstatat(directoryFd, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(info.st_mode)) {
        return Failure::Other;
    }
    const std::unique_ptr<TrashCan> can = TrashFor(directoryFd, info.st_dev);
    if (can == nullptr) return Failure::NoTrash;

    std::string original = PathOf(directoryFd);
    if (original.empty()) return Failure::Other;
    original += (original == "/" ? "" : "/") + entry;
    if (!can->pathsFrom.empty()) {
        if (!original.starts_with(can->pathsFrom + "/") && can->pathsFrom != "/") {
            return Failure::Other;
        }
        original.erase(0, can->pathsFrom == "/" ? 1 : can->pathsFrom.size() + 1);
    }
    const std::string record =
        "[Trash Info]\nPath=" + Escaped(original) + "\nDeletionDate=" + LocalTimeNow() + "\n";

    // The record is made first and with O_EXCL: its name reserves the name in files/.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string stored = attempt == 1 ? entry : entry + "." + std::to_string(attempt);
        const std::string recordName = stored + ".trashinfo";
        const int fd = ::openat(can->info.Get(), recordName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Failure::Other;
        }
        const bool written = WriteAll(fd, record);
        const bool closed = ::close(fd) == 0;
        const bool moved = written && closed &&
                           ::renameat2(directoryFd, entry.c_str(), can->files.Get(), stored.c_str(),
                                       RENAME_NOREPLACE) == 0;
        if (moved) return Failure::None;
        const bool nameTaken = written && closed && errno == EEXIST;  // a file without record
        ::unlinkat(can->info.Get(), recordName.c_str(), 0);
        if (!nameTaken) return Failure::Other;
    }
    return Failure::Other;
}

}  // namespace kelvex
