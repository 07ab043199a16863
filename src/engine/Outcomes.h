#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files/Failure.h"

namespace kelvex {

// A file a run meant to remove that stayed, or a folder it could not open or list: its path
// relative to the run's top ('/' between names; empty for the top itself), and why.
struct Outcome {
    std::string path;
    Failure failure = Failure::None;

    bool operator==(const Outcome&) const = default;
};

// What a run meant to do and did not, settled at its end. The counts are exact; the paths
// are the first kPathsKept of each kind by path order, so that a walk of several workers
// gives the same report run after run.
struct Outcomes {
    static constexpr std::size_t kPathsKept = 1000;

    int filesStayed = 0;
    int foldersUnread = 0;
    int stayedOutOfTrash = 0;      // of filesStayed: their file system has no trash
    std::vector<Outcome> files;    // by path
    std::vector<Outcome> folders;  // by path

    bool Any() const { return filesStayed > 0 || foldersUnread > 0; }
};

}  // namespace kelvex
