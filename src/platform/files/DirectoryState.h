#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kelvex {

// What stands at a path, taken as a folder to keep files in.
enum class DirectoryState {
    Missing,        // nothing
    Usable,         // a real directory this user may write
    Link,           // a symbolic link, junction or other reparse point: never written through
    NotADirectory,  // a file or anything else that is no directory
    Unusable,       // a directory this user may not write, or a path that cannot be examined
};

// Tells what stands at a path. Tests pass their own for folders they cannot make.
using DirectoryStateProbe = std::function<DirectoryState(const std::string& path)>;

// The Windows file attributes that decide it (their values in the system headers).
inline constexpr std::uint32_t kDirectoryAttribute = 0x10;
inline constexpr std::uint32_t kReparsePointAttribute = 0x400;

// What an existing entry with these Windows attributes is: every directory that is not a
// reparse point is usable, whatever else it carries (hidden, read-only, archive, compressed,
// not content-indexed: Wine, for one, marks every name that begins with a dot hidden).
DirectoryState DirectoryStateOfAttributes(std::uint32_t attributes);

// What stands at the path itself (a link is never looked through).
DirectoryState ProbeDirectory(const std::string& path);

// True when ProbeDirectory finds a usable folder: a real directory (a link to one does not
// count) in which this user may create and replace files.
bool IsWritableDirectory(const std::string& path);

// Decides whether a folder is fit for use. Tests pass their own to stand for folders the
// user may not write: they run as root, where permission bits stop nothing.
using DirectoryProbe = std::function<bool(const std::string& path)>;

// Makes the folder and every missing parent, leaving existing ones as they are. Each
// cumulative prefix of the path ("/a", "/a/b", "/a/b/c") is created in turn; prefixes that
// exist or cannot be made are passed over. True when `isUsable` holds for the folder,
// either at once or after the creation.
bool EnsureDirectory(const std::string& path, const DirectoryProbe& isUsable = IsWritableDirectory);

}  // namespace kelvex
