#pragma once

// POSIX only.

#include <sys/types.h>

#include <string>

#include "platform/files/Failure.h"
#include "platform/files/FileDescriptor.h"

namespace kelvex {

// The two folders of one trash, and where paths in its records start from.
struct TrashCan {
    FileDescriptor files;
    FileDescriptor info;
    std::string pathsFrom;  // empty: absolute paths (the home trash); else the top directory
};

// The trash for an entry on `device` in the open folder `directory`, looked up afresh for
// every entry: a trash emptied, removed or replaced during a run is never written through a
// stale handle. Entries on the home trash's file system go to the home trash alone (made
// when missing); others to the top-directory trash of their file system. Failure::None
// with `can` filled, or why there is no trash to use.
Failure FindTrashCan(int directory, dev_t device, TrashCan& can);

// The trash's own folder `name` below `parent`, this user's alone: a real folder, not a
// link, owned by the user; made with mode 0700 when missing.
Failure OwnTrashFolder(int parent, const char* name, FileDescriptor& folder);

// Its files/ and info/ inside the open trash folder `trash`.
Failure OpenTrashCan(int trash, TrashCan& can);

// What a failed step on the way to a trash tells the user: a full disk or a read-only file
// system as such, anything else as no trash.
Failure TrashFailureOfErrno(int error);

}  // namespace kelvex
