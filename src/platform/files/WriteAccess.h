#pragma once

#include <string>

namespace kelvex {

// Whether the program may replace the file at a path as the user left it.
enum class WriteAccess {
    Absent,    // nothing there (or it cannot be looked at)
    Writable,  // the user lets it be written
    ReadOnly,  // marked read-only (POSIX: no owner write bit), or this user may not write it
};

// The write access of the file at `path`; on POSIX reached through a link, as a write is.
WriteAccess WriteAccessOf(const std::string& path);

}  // namespace kelvex
