#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Failure.h"

namespace kelvex {

// Why a folder or a file of this user's own could not be had.
enum class PrivateFailure : std::uint8_t {
    None,
    NoPlace,             // no absolute folder to start from (no home folder, a relative path)
    Link,                // a link (on Windows a reparse point) where a folder or file must be
    NotAFolder,          // something else stands where a folder must be
    NotOwn,              // the folder belongs to another user
    Exists,              // a file of that name is there already
    PermissionDenied,    // the system refused it to this user
    ReadOnlyFileSystem,  // the file system takes no changes
    DiskFull,            // no room left (or over quota)
    NameTooLong,         // a name or path longer than the system takes
    Gone,                // no such file
    Other,               // anything else the system said
};

// The PrivateFailure a failure of the system stands for.
PrivateFailure PrivateFailureOf(Failure failure);

// A file made by PrivateFolder::Create, open for writing at its end. Closed when it goes
// out of scope.
class PrivateFile {
public:
    PrivateFile();
    PrivateFile(PrivateFile&&) noexcept;
    PrivateFile& operator=(PrivateFile&&) noexcept;
    ~PrivateFile();

    bool IsOpen() const;
    // Writes the whole text at the end: None, or why not (then part of it may be written).
    PrivateFailure Append(std::string_view text);
    // Forces what was written to the disk.
    PrivateFailure Sync();
    // Closes now: a write error may show only here.
    PrivateFailure Close();

private:
    friend class PrivateFolder;
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// A folder of this user alone, held open: every file in it is reached through the folder
// held, never through a link, so that a folder or file swapped for a link meanwhile cannot
// lead elsewhere.
class PrivateFolder {
public:
    PrivateFolder();
    PrivateFolder(PrivateFolder&&) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) noexcept;
    ~PrivateFolder();

    // Opens the absolute folder `base`, making it and its missing parents for this user alone
    // (the links the user put on the way are followed, as for any folder the user names),
    // then each of `own` below it in turn: made when missing, never entered through a link,
    // this user's own, and left to this user alone (POSIX mode 0700).
    static PrivateFailure Open(const std::string& base, const std::vector<std::string>& own,
                               PrivateFolder& folder);

    // Its path: `base` and the names of `own`.
    const std::string& Path() const;

    // Makes the file `name` and opens it for writing: never one that exists (a link
    // included), readable and writable by this user alone (POSIX mode 0600).
    PrivateFailure Create(std::string_view name, PrivateFile& file);

    // The names of its regular files, in no order; nothing when it cannot be listed.
    std::optional<std::vector<std::string>> FileNames() const;

    // Removes its file `name` (a link as the link).
    PrivateFailure Remove(std::string_view name);

    // The bytes of its regular file `name`; nothing when it is missing, a link, or unreadable.
    std::optional<std::string> Read(std::string_view name) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::string m_path;
};

}  // namespace kelvex
