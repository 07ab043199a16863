#pragma once

#include <mutex>
#include <string_view>

#include "engine/Outcomes.h"

namespace kelvex {

// Gathers, from every worker of a run, the files that stayed and the folders that could not
// be read. Takes no memory while nothing fails; never more than about twice kPathsKept
// paths of each kind, whatever the number of failures.
class OutcomeList {
public:
    // `folder` relative to the run's top, empty for the top.
    void FileStayed(std::string_view folder, std::string_view name, Failure failure);
    void FolderUnread(std::string_view folder, Failure failure);

    // The failures so far, the kept paths sorted.
    Outcomes Settled() const;

    bool AnyFolderUnread() const;

private:
    void Keep(std::vector<Outcome>& kept, Outcome outcome);

    mutable std::mutex m_lock;
    Outcomes m_outcomes;  // under m_lock; its lists not yet sorted nor cut
};

}  // namespace kelvex
