/*
 * Collects the failures of a run's workers under one mutex. Counts are exact, but each path list
 * is trimmed to the first kPathsKept paths by path order. Keep cuts a list once it reaches 2 *
 * kPathsKept entries. Settled returns a cut and sorted copy, while the live lists keep gathering.
 */
#include "engine/LeftoverList.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kelvex {
namespace {

bool ByPath(const Leftover& a, const Leftover& b) { return a.path < b.path; }

// Only the first kPathsKept by path are ever shown: the rest can go.
void Cut(std::vector<Leftover>& kept) {
    if (kept.size() <= Leftovers::kPathsKept) {
        std::sort(kept.begin(), kept.end(), ByPath);
        return;
    }
    const auto end = kept.begin() + static_cast<std::ptrdiff_t>(Leftovers::kPathsKept);
    // nth_element brings the kPathsKept smallest paths to the front in linear time; from 2000
    // gathered, 1000 stay and are then sorted.
    std::nth_element(kept.begin(), end, kept.end(), ByPath);
    kept.erase(end, kept.end());
    std::sort(kept.begin(), kept.end(), ByPath);
}

std::string PathOf(std::string_view directory, std::string_view name) {
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path += directory;
    // An empty directory is the run's top, so "" and "a.txt" give "a.txt", while "d/e" and "f"
    // give "d/e/f".
    if (!directory.empty()) path += '/';
    path += name;
    return path;
}

}  // namespace

void LeftoverList::FileStayed(std::string_view directory, std::string_view name, Failure failure) {
    // The path is built before the lock is taken, so the allocation stays outside it.
    Leftover leftover{PathOf(directory, name), failure};
    const std::lock_guard lock(m_lock);
    ++m_leftovers.filesStayed;
    // A file the trash could not take also counts among the files that stayed.
    if (failure == Failure::NoTrash) ++m_leftovers.stayedOutOfTrash;
    Keep(m_leftovers.files, std::move(leftover));
}

void LeftoverList::DirectoryUnread(std::string_view directory, Failure failure) {
    Leftover leftover{std::string(directory), failure};
    const std::lock_guard lock(m_lock);
    ++m_leftovers.directoriesUnread;
    Keep(m_leftovers.directories, std::move(leftover));
}

void LeftoverList::Keep(std::vector<Leftover>& kept, Leftover leftover) {
    // Cut back whenever twice the shown number has gathered: the cost stays linear.
    if (kept.size() >= 2 * Leftovers::kPathsKept) Cut(kept);
    kept.push_back(std::move(leftover));
}

Leftovers LeftoverList::Settled() const {
    const std::lock_guard lock(m_lock);
    // The copy is cut, not the live lists, so later failures may still displace paths that come
    // later in order.
    Leftovers settled = m_leftovers;
    Cut(settled.files);
    Cut(settled.directories);
    return settled;
}

bool LeftoverList::AnyDirectoryUnread() const {
    const std::lock_guard lock(m_lock);
    return m_leftovers.directoriesUnread > 0;
}

}  // namespace kelvex
