#pragma once

#include <mutex>
#include <string_view>

#include "engine/Leftovers.h"

namespace kelvex {

// Gathers, from every worker of a run, the files that stayed and the directories that could not
// be read. Takes no memory while nothing fails; never more than about twice kPathsKept
// paths of each kind, whatever the number of failures.
class LeftoverList {
public:
    // `directory` relative to the run's top, empty for the top.
    void FileStayed(std::string_view directory, std::string_view name, Failure failure);
    void DirectoryUnread(std::string_view directory, Failure failure);

    // What was left behind so far, the kept paths sorted.
    Leftovers Settled() const;

    bool AnyDirectoryUnread() const;

private:
    void Keep(std::vector<Leftover>& kept, Leftover leftover);

    mutable std::mutex m_lock;
    Leftovers m_leftovers;  // under m_lock; its lists not yet sorted nor cut
};

}  // namespace kelvex
