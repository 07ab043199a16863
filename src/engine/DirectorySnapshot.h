#pragma once

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace kelvex {

// One listing of a directory, kept up to date with what the engine itself removes and
// renames, and searchable the way the purge lists a directory: letter case ignored (ASCII),
// a title followed by ".*" finding the title itself and every name that continues with a
// dot. Names are always literal: '*', '?' and '[' in a name match only themselves.
//
// Entries are ordered by their case-folded name, so every run handles them in the same
// order; a lookup is a binary search, which keeps the purge linear in the directory's size.
class DirectorySnapshot {
public:
    struct Entry {
        std::string name;
        EntryKind kind = EntryKind::File;
        mutable bool gone = false;                        // removed or renamed away by us
        mutable std::optional<std::time_t> lastWriteTime;  // read on first use

        bool IsDirectoryLike() const {
            return kind == EntryKind::Directory || kind == EntryKind::LinkToDirectory;
        }
    };

    explicit DirectorySnapshot(std::vector<DirEntry> listing);

    // The entries of the listing itself, in order (what a "*.*" listing gives).
    const std::vector<Entry>& Listed() const { return m_listed; }

    // Calls `visit(entry)` for every present entry that the pattern title + ".*" lists.
    template <typename Visit>
    void ForEachWithTitle(std::string_view title, Visit&& visit) const;

    // Calls `visit(entry)` for every present entry whose name equals `title`, case ignored.
    template <typename Visit>
    void ForEachNamed(std::string_view title, Visit&& visit) const;

    // The present entry with exactly this name, or null.
    const Entry* Find(std::string_view name) const;

    // Records that an entry was renamed on disk.
    void Renamed(const Entry& entry, std::string newName);

private:
    struct FoldedLess {
        using is_transparent = void;
        bool operator()(const Entry& a, const Entry& b) const;
        bool operator()(const Entry& a, std::string_view b) const;
        bool operator()(std::string_view a, const Entry& b) const;
    };

    template <typename Container, typename Visit>
    static void VisitRange(const Container& entries, std::string_view folded, bool prefix,
                           Visit& visit);

    std::vector<Entry> m_listed;
    std::set<Entry, FoldedLess> m_added;  // names that came into being by our renames
};

// ASCII case folding, as the listing compares names.
std::string FoldCase(std::string_view text);

// -1, 0 or 1 as `a` sorts before, with, or after `b` with ASCII letter case ignored.
int CompareFolded(std::string_view a, std::string_view b);

template <typename Container, typename Visit>
void DirectorySnapshot::VisitRange(const Container& entries, std::string_view folded, bool prefix,
                                   Visit& visit) {
    auto it = std::lower_bound(entries.begin(), entries.end(), folded, FoldedLess{});
    for (; it != entries.end(); ++it) {
        const std::string_view name = it->name;
        const bool matches = prefix ? name.size() >= folded.size() &&
                                          CompareFolded(name.substr(0, folded.size()), folded) == 0
                                    : CompareFolded(name, folded) == 0;
        if (!matches) break;
        if (!it->gone) visit(*it);
    }
}

template <typename Visit>
void DirectorySnapshot::ForEachWithTitle(std::string_view title, Visit&& visit) const {
    ForEachNamed(title, visit);
    const std::string dotted = FoldCase(title) + '.';
    VisitRange(m_listed, dotted, true, visit);
    VisitRange(m_added, dotted, true, visit);
}

template <typename Visit>
void DirectorySnapshot::ForEachNamed(std::string_view title, Visit&& visit) const {
    VisitRange(m_listed, title, false, visit);
    VisitRange(m_added, title, false, visit);
}

}  // namespace kelvex
