#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DirectorySnapshot.h"
#include "platform/FileSystem.h"

namespace kelvex {

// The settings of one purge, already clamped: at least one version, no negative days.
struct PurgeOptions {
    int versionsToKeep = 1;
    int daysToKeep = 0;
    bool renameLastVersion = false;
    std::string renameValue;
};

// The version purge of one listed directory: the scan that gathers the groups, then each
// group's removals and the rename of its survivor. Removals go through `remove`, which may
// refuse an entry (the trail purge does); only what it removes is counted.
class DirectoryPurge {
public:
    using Remover = std::function<bool(const DirectorySnapshot::Entry&)>;

    DirectoryPurge(IDirectory& directory, std::vector<DirEntry> listing,
                   const PurgeOptions& options, Remover remove);

    // Returns the number of files removed and names the subdirectories, in listing order.
    int Run(std::vector<std::string>& subdirectories);

private:
    using Entry = DirectorySnapshot::Entry;

    // The numbered files of one title: its members.
    struct VersionGroup {
        std::string_view title;
        int highest;
        std::optional<std::time_t> newest;  // read in the scan only when days count
        std::size_t firstMember;            // members lie within these listing positions
        std::size_t lastMember;
        std::optional<std::time_t> endOfNewestDay;
        bool endOfNewestDayRead = false;
    };

    void Scan(std::vector<std::string>& subdirectories);
    int PurgeGroup(std::size_t index);
    void RenameSurvivor(const VersionGroup& group);

    bool IsMember(const Entry& entry, std::size_t index) const;
    bool IsTestedVersion(const Entry& entry, std::int64_t highestToRemove) const;
    bool OldEnough(const Entry& entry, std::size_t index);
    std::optional<std::time_t> EndOfNewestDay(std::size_t index);
    std::optional<std::time_t> LastWriteTime(const Entry& entry);

    IDirectory& m_directory;
    DirectorySnapshot m_snapshot;
    const PurgeOptions& m_options;
    Remover m_remove;
    std::vector<VersionGroup> m_groups;
    std::vector<std::size_t> m_groupOf;  // group index of each listed entry, or kNoGroup
};

}  // namespace kelvex
