#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DirectoryActions.h"
#include "engine/DirectorySnapshot.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// The settings of one purge, already clamped: at least one version, no negative days.
struct PurgeOptions {
    int versionsToKeep = 1;
    int daysToKeep = 0;
    bool renameLastVersion = false;
    std::string renameValue;
};

// The version purge of one listed directory: the scan that gathers the groups, then each
// group's removals and the rename of its survivor. Every removal and rename goes through
// `actions`, which may refuse an entry (the trail purge does) or only record it (a preview).
//
// Everything the removals need is allocated before the first change: only renames allocate
// later, and a rename for which memory runs out is left out as if refused. So a directory
// is always purged by all of its rules or not touched at all.
class DirectoryPurge {
public:
    DirectoryPurge(IDirectory& directory, DirectorySnapshot snapshot, const PurgeOptions& options,
                   DirectoryActions& actions);

    // Purges the directory and names its subdirectories, in listing order.
    void Run(std::vector<std::string>& subdirectories);

    // True when a rename was left out for lack of memory.
    bool RanOutOfMemory() const { return m_outOfMemory; }

private:
    using Entry = DirectorySnapshot::Entry;

    static constexpr std::int64_t kTimeUnknown = DirectorySnapshot::kTimeUnknown;

    // The numbered files of one title: its members. Small, as a directory may hold a million
    // entries: the title is read from the first member's name.
    struct VersionGroup {
        std::uint32_t firstMember;  // members lie within these listing positions
        std::uint32_t lastMember;
        std::uint16_t titleSize;
        bool endOfNewestDayRead = false;
        int highest;
        std::int64_t newest = kTimeUnknown;  // read in the scan only when days count
        std::int64_t endOfNewestDay = kTimeUnknown;
    };
    std::string_view Title(const VersionGroup& group) const;
    // The title case-folded, and a dot: the search key.
    std::string_view FoldedTitleDot(const VersionGroup& group) const;

    void Scan(std::vector<std::string>& subdirectories);
    void PurgeGroup(std::size_t index);
    void RenameUnnumbered(const Entry& entry);
    void RenameSurvivor(const VersionGroup& group);
    bool Remove(const Entry& entry, std::size_t index, ActionReason reason);
    // Renames an entry, never replacing one the directory holds; the entry under its new name,
    // or null.
    const Entry* Rename(const Entry& entry, std::string newName, ActionReason reason);

    std::size_t GroupOf(const Entry& entry) const;
    bool KeptByItsOwnGroup(const Entry& entry, std::size_t index);
    bool IsTestedVersion(const Entry& entry, std::int64_t highestToRemove) const;
    bool OldEnough(const Entry& entry, std::size_t index);
    std::int64_t EndOfNewestDay(std::size_t index);
    std::int64_t LastWriteTime(const Entry& entry);

    IDirectory& m_directory;
    DirectorySnapshot m_snapshot;
    const PurgeOptions& m_options;
    DirectoryActions& m_actions;
    std::vector<VersionGroup> m_groups;
    std::vector<std::uint32_t> m_groupOf;     // group index of each listed entry, or kNoGroup
    std::vector<std::uint32_t> m_unnumbered;  // listing positions of the files to rename first
    bool m_outOfMemory = false;
};

}  // namespace kelvex
