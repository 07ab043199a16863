/*
 * Implements the directory interface on POSIX with calls relative to an open descriptor.
 * PosixFileSystem opens a named path once; each PosixDirectory then reaches its entries and
 * children only through openat, fstatat, unlinkat and renameat2 on the descriptor it owns. Names
 * pass IsPlainName and EntryName first, so no operation leaves the directory it is made on.
 * Listings stream through IListingSink, and List collects them with VectorSink.
 */
#include "platform/files/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

#include "platform/files/FileDescriptor.h"
#include "platform/trash/Trash.h"

namespace kelvex {
namespace {

// A name that stays inside the directory it is used in.
bool IsPlainName(std::string_view name) {
    // Two searches for one character each: find_first_of would search the set once for
    // every character of the name.
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// An entry's name zero-terminated for the system, without a heap copy: a name the system
// accepts is at most NAME_MAX bytes. A longer one is refused here, as the system would.
class EntryName {
public:
    // A name longer than NAME_MAX is stored as an empty string, so every caller must check Fits
    // before using Get.
    explicit EntryName(std::string_view name) : m_fits(name.size() <= NAME_MAX) {
        const std::size_t size = m_fits ? name.size() : 0;
        name.copy(m_text, size);
        m_text[size] = '\0';
    }
    bool Fits() const { return m_fits; }
    const char* Get() const { return m_text; }

private:
    char m_text[NAME_MAX + 1];
    bool m_fits;
};

// Turns the streamed listing into the DirEntry vector List returns, dropping the disk order.
class VectorSink final : public IListingSink {
public:
    explicit VectorSink(std::vector<DirEntry>& entries) : m_entries(entries) {}
    void Add(std::string_view name, EntryKind kind, std::uint32_t) override {
        m_entries.push_back(DirEntry{std::string(name), kind});
    }

private:
    std::vector<DirEntry>& m_entries;
};

class PosixDirectory final : public IDirectory {
public:
    explicit PosixDirectory(int fd) : m_fd(fd) {}

    bool List(std::vector<DirEntry>& entries) override {
        entries.clear();
        VectorSink sink(entries);
        if (ListInto(sink)) return true;
        entries.clear();
        return false;
    }

    // The copy shares its file offset with our descriptor, so rewinddir is what lets a second
    // listing start from the first entry again.
    bool ListInto(IListingSink& sink) override {
        // fdopendir takes ownership of its descriptor, so it gets a copy of ours.
        const int copy = ::fcntl(m_fd.Get(), F_DUPFD_CLOEXEC, 0);
        if (copy < 0) return false;
        // If fdopendir fails it has not taken the copy, so the copy is closed here by hand.
        const std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(copy), ::closedir);
        if (!stream) {
            ::close(copy);
            return false;
        }
        ::rewinddir(stream.get());
        for (;;) {
            // readdir returns null both at the end and on an error; only errno, cleared before
            // each call, tells the two apart.
            errno = 0;
            const dirent* item = ::readdir(stream.get());
            if (item == nullptr) return errno == 0;
            const std::string_view name(item->d_name);
            if (name == "." || name == "..") continue;
            const std::optional<EntryKind> kind = KindOf(name, item->d_type);
            if (!kind) continue;  // vanished since it was listed
            // The disk order is the low 32 bits of the inode number.
            sink.Add(name, *kind, static_cast<std::uint32_t>(item->d_ino));
        }
    }

    std::unique_ptr<IDirectory> OpenChild(std::string_view name) override {
        Failure why = Failure::None;
        return TryOpenChild(name, why);
    }

    // A name that is not plain is reported as NameTooLong too, since no call to the system is made
    // for it.
    std::unique_ptr<IDirectory> TryOpenChild(std::string_view name, Failure& why) override {
        const EntryName child(name);
        if (!IsPlainName(name) || !child.Fits()) {
            why = Failure::NameTooLong;
            return nullptr;
        }
        // O_NOFOLLOW refuses a link in the child's place and O_DIRECTORY refuses a file, so only a
        // real directory opens.
        const int fd =
            ::openat(m_fd.Get(), child.Get(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A link or a file in the folder's place (ELOOP, ENOTDIR): the folder is gone.
        why = fd >= 0                              ? Failure::None
              : errno == ELOOP || errno == ENOTDIR ? Failure::Gone
                                                   : FailureOfErrno(errno);
        // errno was read into `why` before this point, so nothing after the failed openat can
        // overwrite it.
        if (fd < 0) return nullptr;
        return std::make_unique<PosixDirectory>(fd);
    }

    std::optional<std::time_t> LastWriteTime(std::string_view name) override {
        const EntryName entry(name);
        if (!IsPlainName(name) || !entry.Fits()) return std::nullopt;
        struct stat info {};
        if (::fstatat(m_fd.Get(), entry.Get(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return std::nullopt;
        }
        return info.st_mtime;
    }

    std::optional<EntryFacts> Facts(std::string_view name) override {
        const EntryName entry(name);
        if (!IsPlainName(name) || !entry.Fits()) return std::nullopt;
        struct stat info {};
        if (::fstatat(m_fd.Get(), entry.Get(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return std::nullopt;
        }
        // The change time joins device and inode, so a file rewritten or renamed in place compares
        // unequal to the identity taken before.
        const FileIdentity identity{info.st_dev, info.st_ino, info.st_ctim.tv_sec,
                                    info.st_ctim.tv_nsec};
        return EntryFacts{identity, static_cast<std::uint64_t>(info.st_size), info.st_mtime};
    }

    Failure Remove(std::string_view name) override {
        const EntryName entry(name);
        // The checks run in this order: a name that is not plain gives Other even when it is also
        // too long.
        if (!IsPlainName(name)) return Failure::Other;
        if (!entry.Fits()) return Failure::NameTooLong;
        // Without AT_REMOVEDIR the system refuses directories, even for root.
        return ::unlinkat(m_fd.Get(), entry.Get(), 0) == 0 ? Failure::None : FailureOfErrno(errno);
    }

    // Only plainness is checked here; the name's length is left to MoveToTrashAt.
    Failure MoveToTrash(std::string_view name) override {
        if (!IsPlainName(name)) return Failure::Other;
        return MoveToTrashAt(m_fd.Get(), name);
    }

    bool RenameNoReplace(std::string_view from, std::string_view to) override {
        if (!IsPlainName(from) || !IsPlainName(to)) return false;
        const std::string source(from);
        const std::string target(to);
        const int fd = m_fd.Get();
        if (::renameat2(fd, source.c_str(), fd, target.c_str(), RENAME_NOREPLACE) == 0) return true;
        // Only EINVAL or ENOSYS, a file system or kernel without the flag, leads to the fallback;
        // any other error, EEXIST among them, ends the rename.
        if (errno != EINVAL && errno != ENOSYS) return false;
        // The file system does not know the flag: a hard link cannot replace either.
        if (::linkat(fd, source.c_str(), fd, target.c_str(), 0) != 0) return false;
        // If the source cannot be removed, the new link is taken away again so the entry keeps
        // only its old name.
        if (::unlinkat(fd, source.c_str(), 0) == 0) return true;
        ::unlinkat(fd, target.c_str(), 0);
        return false;
    }

    StorageMedium Medium() override { return MediumOfFolder(m_fd.Get()); }

    std::optional<FileIdentity> Identity() override {
        struct stat info {};
        if (::fstat(m_fd.Get(), &info) != 0) return std::nullopt;
        // Only device and inode are filled; the change fields stay 0, so this compares equal only
        // to another Identity result, never to one from Facts.
        return FileIdentity{info.st_dev, info.st_ino};
    }

private:
    // readdir's type is used when it is known; DT_UNKNOWN or any other type falls through to an
    // fstatat on the entry itself.
    std::optional<EntryKind> KindOf(std::string_view name, unsigned char type) const {
        switch (type) {
            case DT_DIR:
                return EntryKind::Directory;
            case DT_REG:
            case DT_FIFO:
            case DT_SOCK:
            case DT_CHR:
            case DT_BLK:
                return EntryKind::File;
            case DT_LNK:
                return LinkKind(name);
            default:
                break;
        }
        struct stat info {};
        // A failed fstatat means the entry vanished after it was listed: nullopt makes ListInto
        // skip it.
        if (::fstatat(m_fd.Get(), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return std::nullopt;
        }
        if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
        if (S_ISLNK(info.st_mode)) return LinkKind(name);
        return EntryKind::File;
    }

    EntryKind LinkKind(std::string_view name) const {
        struct stat target {};
        // Without AT_SYMLINK_NOFOLLOW fstatat follows the link; a dangling or unreadable target
        // makes it a plain Link.
        const bool toDirectory =
            ::fstatat(m_fd.Get(), std::string(name).c_str(), &target, 0) == 0 &&
            S_ISDIR(target.st_mode);
        return toDirectory ? EntryKind::LinkToDirectory : EntryKind::Link;
    }

    // Owned by this directory and closed when it is destroyed.
    FileDescriptor m_fd;
};

class PosixFileSystem final : public IFileSystem {
public:
    std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) override {
        if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
        // No O_NOFOLLOW here: links along the path the user named are followed, unlike in openat
        // below it.
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<PosixDirectory>(fd);
    }
};

}  // namespace

// A single instance, built on the first call and shared by every caller.
IFileSystem& SystemFileSystem() {
    static PosixFileSystem system;
    return system;
}

}  // namespace kelvex
