#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Failure.h"
#include "platform/files/StorageMedium.h"

namespace kelvex {

// What an entry is, decided without following symbolic links, except that a link is
// looked through once to tell a link to a directory from any other link.
enum class EntryKind : std::uint8_t {
    File,             // anything that is not a directory: regular file, fifo, socket, device
    Directory,        // a real directory
    LinkToDirectory,  // a symbolic link whose target is a directory: never removed, never entered
    Link,             // any other symbolic link: removing it removes the link only
};

// A directory, or a link to one: never removed, and for the walk never entered.
inline bool IsDirectoryLike(EntryKind kind) {
    return kind == EntryKind::Directory || kind == EntryKind::LinkToDirectory;
}

struct DirEntry {
    std::string name;
    EntryKind kind = EntryKind::File;

    bool IsDirectoryLike() const { return kelvex::IsDirectoryLike(kind); }
};

// Which file an entry is, so that a later step can tell it is still the same one: a file
// replaced, or written to, since has another identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changeSeconds = 0;  // status change time: a write, a rename or chmod moves it
    std::int64_t changeNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// What a preview shows of an entry.
struct EntryFacts {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::time_t lastWriteTime = 0;
};

// Takes a listing entry by entry, in the order the system gives them.
class IListingSink {
public:
    // `diskOrder` orders the files as they lie in the file system's tables (on POSIX the
    // low bits of the inode number), 0 where the listing does not tell.
    virtual void Add(std::string_view name, EntryKind kind, std::uint32_t diskOrder) = 0;

protected:
    ~IListingSink() = default;
};

// One open directory. Every operation is relative to it, so a directory swapped for a link
// after it was opened cannot redirect what happens inside it.
class IDirectory {
public:
    virtual ~IDirectory() = default;

    // A snapshot of every entry except "." and "..", in the order the system gives them.
    // False when the listing failed at any point: then `entries` must not be used.
    virtual bool List(std::vector<DirEntry>& entries) = 0;

    // The same listing handed to `sink` entry by entry, so that no copy of a whole large
    // listing lives beside the caller's own. False when the listing failed at any point:
    // then what `sink` took must not be used. By default, through List.
    virtual bool ListInto(IListingSink& sink);

    // Opens a child directory without following a link; null when that is impossible.
    virtual std::unique_ptr<IDirectory> OpenChild(std::string_view name) = 0;

    // OpenChild that says why it failed in `why` (Failure::None when it opened). By
    // default, through OpenChild, with Failure::Other for every failure.
    virtual std::unique_ptr<IDirectory> TryOpenChild(std::string_view name, Failure& why);

    // Last-write time in whole seconds of an entry (the link itself for a link); nothing
    // when the entry is gone.
    virtual std::optional<std::time_t> LastWriteTime(std::string_view name) = 0;

    // The identity, size and last-write time of an entry (the link itself for a link);
    // nothing when the entry is gone.
    virtual std::optional<EntryFacts> Facts(std::string_view name) = 0;

    // Removes a non-directory entry: Failure::None, or why nothing was removed.
    virtual Failure Remove(std::string_view name) = 0;

    // Moves a non-directory entry, with the record that lets it be put back, into the trash
    // of its own file system: Failure::None, or why it stayed where it is, whole.
    virtual Failure MoveToTrash(std::string_view name) = 0;

    // Renames an entry within this directory, never replacing an existing entry.
    virtual bool RenameNoReplace(std::string_view from, std::string_view to) = 0;

    // What holds this directory's files. By default, not told.
    virtual StorageMedium Medium();

    // Which folder this is (its device and inode, or volume and file index; no change
    // time), so that a folder can be known whatever it is called. By default, not told.
    virtual std::optional<FileIdentity> Identity();
};

// The file system as the engine sees it. Tests wrap it to inject faults.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // Opens a directory named by a path. The path itself may pass through links (the user
    // named it); whatever lies below it is never reached through one.
    virtual std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) = 0;
};

// The real file system of this machine.
IFileSystem& SystemFileSystem();

}  // namespace kelvex
