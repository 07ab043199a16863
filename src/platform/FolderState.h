#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kelvex {

// What stands at a path, taken as a folder to keep files in.
enum class FolderState {
    Missing,     // nothing
    Usable,      // a real directory this user may write
    Link,        // a symbolic link, junction or other reparse point: never written through
    NotAFolder,  // a file or anything else that is no directory
    Unusable,    // a directory this user may not write, or a path that cannot be examined
};

// Tells what stands at a path. Tests pass their own for folders they cannot make.
using FolderProbe = std::function<FolderState(const std::string& path)>;

// The Windows file attributes that decide it (their values in the system headers).
inline constexpr std::uint32_t kDirectoryAttribute = 0x10;
inline constexpr std::uint32_t kReparsePointAttribute = 0x400;

// What an existing entry with these Windows attributes is: every directory that is not a
// reparse point is usable, whatever else it carries (hidden, read-only, archive, compressed,
// not content-indexed: Wine, for one, marks every name that begins with a dot hidden).
FolderState FolderStateOfAttributes(std::uint32_t attributes);

}  // namespace kelvex
