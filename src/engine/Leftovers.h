#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files/Failure.h"

namespace kelvex {

// A file a run meant to remove that stayed, or a directory it could not open or list: its path
// relative to the run's top ('/' between names; empty for the top itself), and why.
struct Leftover {
    std::string path;
    Failure failure = Failure::None;

    bool operator==(const Leftover&) const = default;
};

// What a run left behind: the files it meant to remove that stayed and the directories it could
// not read, settled at its end. The counts are exact; the paths
// are the first kPathsKept of each kind by path order, so that a walk of several workers
// gives the same report run after run.
struct Leftovers {
    static constexpr std::size_t kPathsKept = 1000;

    int filesStayed = 0;
    int directoriesUnread = 0;
    int stayedOutOfTrash = 0;       // of filesStayed: their file system has no trash
    std::vector<Leftover> files;    // by path
    std::vector<Leftover> directories;  // by path

    bool Any() const { return filesStayed > 0 || directoriesUnread > 0; }
};

}  // namespace kelvex
