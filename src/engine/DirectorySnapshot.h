#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GrowingArray.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// One listing of a directory, kept up to date with what the engine itself removes and
// renames, and searchable the way the purge lists a directory: letter case ignored (ASCII),
// a title followed by ".*" finding the title itself and every name that continues with a
// dot. Names are always literal: '*', '?' and '[' in a name match only themselves.
//
// Entries are ordered by their case-folded name (ties by the name itself), so every run
// handles them in the same order; a lookup is a binary search, which keeps the purge linear
// in the directory's size. Each name is folded once, when it enters the snapshot, so the
// sort and the searches compare plain bytes; most names have no capital letter and need
// no folded copy.
//
// A directory may hold a million entries, so an entry is small: its name lives in blocks of
// text that never move (the folded copy right behind it), and a time not yet read is a
// sentinel rather than an optional.
class DirectorySnapshot final : private IListingSink {
public:
    // A last-write time not read yet, or not readable (the entry is gone).
    static constexpr std::int64_t kTimeUnknown = INT64_MIN;

    struct Entry {
        const char* text = nullptr;  // the name, then its folded copy if it has capitals
        std::uint16_t nameSize = 0;
        EntryKind kind = EntryKind::File;
        bool hasFoldedCopy : 1 = false;
        mutable bool gone : 1 = false;             // removed or renamed away by us
        mutable bool renamedSurvivor : 1 = false;  // a group's kept version under its new name
        std::uint32_t diskOrder = 0;               // see IListingSink::Add
        // Read on first use; until the listing is sorted, the first word of the folded name.
        mutable std::int64_t lastWriteTime = kTimeUnknown;

        std::string_view Name() const { return {text, nameSize}; }
        // `Name()` with ASCII letters lowered: the sort and search key.
        std::string_view Folded() const {
            return {hasFoldedCopy ? text + nameSize : text, nameSize};
        }
        bool IsDirectoryLike() const { return kelvex::IsDirectoryLike(kind); }
    };

    DirectorySnapshot() = default;
    DirectorySnapshot(DirectorySnapshot&&) = default;
    DirectorySnapshot& operator=(DirectorySnapshot&&) = default;

    // Lists `directory` into the snapshot; false when the listing failed, and then the
    // snapshot must not be used.
    bool Read(IDirectory& directory);

    // The entries of the listing itself, in order (what a "*.*" listing gives).
    std::span<const Entry> Listed() const { return m_listed.Span(); }

    // A search may start from a listed entry known not to come before what it looks for
    // (for a group, any of its members): searching back from there takes a few steps where
    // a search of the whole listing takes twenty.
    static constexpr std::size_t kNoHint = SIZE_MAX;

    // Calls `visit(entry)` for every present entry that the pattern title + ".*" lists.
    // `foldedTitleDot` is the title with its ASCII letters lowered (see FoldCase) and a dot
    // after it; `hint`, if any, the position in Listed() to search from. Visits allocate
    // nothing.
    template <typename Visit>
    void ForEachWithTitle(std::string_view foldedTitleDot, Visit&& visit,
                          std::size_t hint = kNoHint) const;

    // Calls `visit(entry)` for every present entry whose folded name equals `foldedName`.
    template <typename Visit>
    void ForEachNamed(std::string_view foldedName, Visit&& visit, std::size_t hint = kNoHint) const;

    // The present entry with exactly this name, or null.
    const Entry* Find(std::string_view name) const;

    // Records that an entry was renamed on disk; returns the entry under its new name. The
    // old entry counts as gone before anything is allocated, so a failure to record the
    // new name leaves the snapshot on the safe side: it only lacks a name.
    const Entry& Renamed(const Entry& entry, std::string_view newName);

private:
    struct FoldedLess {
        using is_transparent = void;
        bool operator()(const Entry& a, const Entry& b) const;
        bool operator()(const Entry& a, std::string_view b) const;
        bool operator()(std::string_view a, const Entry& b) const;
    };

    // Text that never moves once written: names are appended in blocks, each with room for
    // a word to be read past its last name.
    class TextBlocks {
    public:
        // A copy of `name`, followed by its folded form when it has capitals.
        Entry Add(std::string_view name, EntryKind kind);

    private:
        static constexpr std::size_t kBlockSize = 64 * 1024;
        std::vector<std::unique_ptr<char[]>> m_blocks;
        std::size_t m_used = kBlockSize;  // in the last block
    };

    void Add(std::string_view name, EntryKind kind, std::uint32_t diskOrder) override;

    // Visits the present entries of both containers whose folded name equals `folded`, or,
    // with `prefix`, starts with it.
    template <typename Visit>
    void VisitFolded(std::string_view folded, bool prefix, Visit& visit, std::size_t hint) const;

    // The first listed entry whose folded name is not before `folded`.
    const Entry* LowerBound(std::string_view folded, std::size_t hint) const;

    template <typename Iterator, typename Visit>
    static void VisitFrom(Iterator it, Iterator end, std::string_view folded, bool prefix,
                          Visit& visit);

    TextBlocks m_text;
    GrowingArray<Entry> m_listed;
    std::set<Entry, FoldedLess> m_added;  // names that came into being by our renames
};

// ASCII case folding, as the listing compares names.
std::string FoldCase(std::string_view text);

template <typename Visit>
void DirectorySnapshot::VisitFolded(std::string_view folded, bool prefix, Visit& visit,
                                    std::size_t hint) const {
    const std::span<const Entry> listed = Listed();
    VisitFrom(LowerBound(folded, hint), listed.data() + listed.size(), folded, prefix, visit);
    // The set's own search: std::lower_bound would step through its nodes one by one.
    VisitFrom(m_added.lower_bound(folded), m_added.end(), folded, prefix, visit);
}

template <typename Iterator, typename Visit>
void DirectorySnapshot::VisitFrom(Iterator it, Iterator end, std::string_view folded, bool prefix,
                                  Visit& visit) {
    for (; it != end; ++it) {
        const std::string_view key = it->Folded();
        if (prefix ? !key.starts_with(folded) : key != folded) break;
        if (!it->gone) visit(*it);
    }
}

template <typename Visit>
void DirectorySnapshot::ForEachWithTitle(std::string_view foldedTitleDot, Visit&& visit,
                                         std::size_t hint) const {
    VisitFolded(foldedTitleDot.substr(0, foldedTitleDot.size() - 1), false, visit, hint);
    VisitFolded(foldedTitleDot, true, visit, hint);
}

template <typename Visit>
void DirectorySnapshot::ForEachNamed(std::string_view foldedName, Visit&& visit,
                                     std::size_t hint) const {
    VisitFolded(foldedName, false, visit, hint);
}

}  // namespace kelvex
