/*
 * Gathers failures from concurrent workers under one lock, with exact counts and a bounded list of
 * paths for each kind. Keep lets a list reach twice kPathsKept, then Cut trims it to the
 * kPathsKept smallest paths. The smallest paths overall are never dropped, so the kept set does
 * not depend on the order the workers reported in. Settled cuts a copy of both lists for the
 * report.
 */
#include "engine/OutcomeList.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kelvex {
namespace {

bool ByPath(const Outcome& a, const Outcome& b) { return a.path < b.path; }

// Only the first kPathsKept by path are ever shown: the rest can go.
void Cut(std::vector<Outcome>& kept) {
    if (kept.size() <= Outcomes::kPathsKept) {
        std::sort(kept.begin(), kept.end(), ByPath);
        return;
    }
    const auto end = kept.begin() + static_cast<std::ptrdiff_t>(Outcomes::kPathsKept);
    // nth_element puts the kPathsKept smallest paths first in linear time; the rest are erased
    // before the sort.
    std::nth_element(kept.begin(), end, kept.end(), ByPath);
    kept.erase(end, kept.end());
    std::sort(kept.begin(), kept.end(), ByPath);
}

// With folder "a/b" and name "c" this gives "a/b/c"; an empty folder gives just "c".
std::string PathOf(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (!folder.empty()) path += '/';
    path += name;
    return path;
}

}  // namespace

void OutcomeList::FileStayed(std::string_view folder, std::string_view name, Failure failure) {
    // The path is built before the lock is taken, so its allocation does not hold up other
    // workers.
    Outcome outcome{PathOf(folder, name), failure};
    const std::lock_guard lock(m_lock);
    ++m_outcomes.filesStayed;
    // This is a subset of filesStayed, not a separate kind.
    if (failure == Failure::NoTrash) ++m_outcomes.stayedOutOfTrash;
    Keep(m_outcomes.files, std::move(outcome));
}

void OutcomeList::FolderUnread(std::string_view folder, Failure failure) {
    Outcome outcome{std::string(folder), failure};
    const std::lock_guard lock(m_lock);
    ++m_outcomes.foldersUnread;
    Keep(m_outcomes.folders, std::move(outcome));
}

void OutcomeList::Keep(std::vector<Outcome>& kept, Outcome outcome) {
    // Cut back whenever twice the shown number has gathered: the cost stays linear.
    if (kept.size() >= 2 * Outcomes::kPathsKept) Cut(kept);
    kept.push_back(std::move(outcome));
}

Outcomes OutcomeList::Settled() const {
    const std::lock_guard lock(m_lock);
    // Cuts a copy and leaves the gathered lists unsorted, which keeps this const.
    Outcomes settled = m_outcomes;
    Cut(settled.files);
    Cut(settled.folders);
    return settled;
}

bool OutcomeList::AnyFolderUnread() const {
    const std::lock_guard lock(m_lock);
    return m_outcomes.foldersUnread > 0;
}

}  // namespace kelvex
