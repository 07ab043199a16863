#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/Failure.h"

namespace kelvex {

// Why an entry was not put back from the trash.
enum class RestoreFailure : std::uint8_t {
    None,
    PathTaken,         // something is at its path, or in the way of a folder of it: never replaced
    GoneFromTrash,     // the entry is no longer in the trash
    RecordMissing,     // its record (.trashinfo; on Windows $I) is missing
    RecordUnreadable,  // the record cannot be read, names no path, or one outside its file system
    NotThePath,        // the record names another path than the one asked for
    TrashRefused,      // the trash, or a folder of it, is a link or not this user's
    FolderIsLink,      // a folder on its path is a link now: never followed
    OtherFileSystem,   // its folder is on another file system now: it would have to be copied
    Failed,            // the system refused a step: `why` says what it said
};

struct RestoreResult {
    RestoreFailure failure = RestoreFailure::None;
    Failure why = Failure::None;  // the system's reason, for Failed
    std::string path;             // where the record says the entry was, once it was read
    bool recordLeft = false;      // put back, but its record could not be removed
};

// Puts the entry `storedName` of the trash folder `trash` back where its record says it was,
// as file managers do: the missing folders of its path are made again, the entry moved back
// without ever replacing anything, and then its record removed. On Linux `trash` is a
// freedesktop.org trash (the home trash, or $topdir/.Trash-$uid or $topdir/.Trash/$uid,
// whose records hold paths relative to $topdir) and `storedName` the entry's name in its
// files/; on Windows `trash` is the Recycle Bin folder that holds the entry and `storedName`
// its "$R" name. With `expectedPath`, an entry whose record names another path stays.
// Nothing is changed when the answer is not None, and no link is followed on the entry's
// path.
RestoreResult RestoreFromTrash(const std::string& trash, std::string_view storedName,
                               const std::optional<std::string>& expectedPath = std::nullopt);

}  // namespace kelvex
