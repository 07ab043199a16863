#include "engine/DirectoryPurge.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <span>

#include "engine/TitleTable.h"
#include "engine/VersionName.h"

namespace kelvex {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::uint32_t kNoGroup = UINT32_MAX;

// 23:59:59 local time on the local calendar day of `time`. The conversions share the time
// zone's state within the C library; workers on several directories take turns.
std::time_t EndOfLocalDay(std::time_t time) {
    static std::mutex zoneLock;
    const std::lock_guard lock(zoneLock);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr) return time;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = -1;
    const std::time_t end = std::mktime(&local);
    return end == static_cast<std::time_t>(-1) ? time : end;
}

// Whole days from `time` to `reference`, the fraction dropped towards zero.
std::int64_t AgeInDays(std::int64_t reference, std::int64_t time) {
    return (reference - time) / kSecondsPerDay;
}

}  // namespace

DirectoryPurge::DirectoryPurge(IDirectory& directory, DirectorySnapshot snapshot,
                               const PurgeOptions& options, DirectoryActions& actions)
    : m_directory(directory),
      m_snapshot(std::move(snapshot)),
      m_options(options),
      m_actions(actions) {
    // Positions and group indexes are 32 bits wide: more entries could not be held anyway.
    if (m_snapshot.Listed().size() >= kNoGroup) throw std::bad_alloc();
    m_groupOf.assign(m_snapshot.Listed().size(), kNoGroup);
}

std::string_view DirectoryPurge::Title(const VersionGroup& group) const {
    return m_snapshot.Listed()[group.firstMember].Name().substr(0, group.titleSize);
}

std::string_view DirectoryPurge::FoldedTitleDot(const VersionGroup& group) const {
    // A numbered name is its title, a dot and the suffix; so is its folded form.
    return m_snapshot.Listed()[group.firstMember].Folded().substr(0, group.titleSize + 1);
}

void DirectoryPurge::Run(std::vector<std::string>& subdirectories) {
    Scan(subdirectories);
    for (const std::uint32_t position : m_unnumbered)
        RenameUnnumbered(m_snapshot.Listed()[position]);
    const bool renameSurvivors =
        m_options.versionsToKeep == 1 && m_options.daysToKeep == 0 && m_options.renameLastVersion;
    for (std::size_t index = 0; index < m_groups.size() && !m_actions.Stopping(); ++index) {
        PurgeGroup(index);
        if (renameSurvivors) RenameSurvivor(m_groups[index]);
    }
}

void DirectoryPurge::Scan(std::vector<std::string>& subdirectories) {
    // With the day check off, the day rule keeps only a file written more than a day after
    // the end of its group's newest day. No member of the group can be, so the members'
    // times are read only when a file from outside the group has to be tested.
    const bool readTimes = m_options.daysToKeep > 0;
    const bool renameUnnumbered = m_options.versionsToKeep == 1 && m_options.daysToKeep == 0 &&
                                  m_options.renameLastVersion && !m_options.renameValue.empty();

    const std::span<const Entry> listed = m_snapshot.Listed();
    // At most one group per entry; growing instead would copy the groups and touch fresh
    // memory at every step.
    m_groups.reserve(listed.size());
    TitleTable groupByTitle([this](std::uint32_t group) { return Title(m_groups[group]); });
    std::uint32_t lastIndex = kNoGroup;  // the group of the last numbered file
    for (std::uint32_t position = 0; position < listed.size(); ++position) {
        const Entry& entry = listed[position];
        if (entry.kind == EntryKind::Directory) {
            subdirectories.emplace_back(entry.Name());
            continue;
        }
        if (entry.kind == EntryKind::LinkToDirectory || !IsPurgeCandidate(entry.Name())) continue;

        const VersionName version = SplitVersionName(entry.Name());
        if (version.number == 0) {
            if (renameUnnumbered) m_unnumbered.push_back(position);
            continue;
        }

        std::int64_t written = kTimeUnknown;
        if (readTimes) {
            written = LastWriteTime(entry);
            if (written == kTimeUnknown) continue;  // removed by someone else since the listing
        }
        // The members of a group mostly follow each other in the listing.
        const auto [index, isNew] =
            lastIndex != kNoGroup && Title(m_groups[lastIndex]) == version.title
                ? std::pair{lastIndex, false}
                : groupByTitle.FindOrAdd(version.title,
                                         static_cast<std::uint32_t>(m_groups.size()));
        lastIndex = index;
        if (isNew) {
            m_groups.push_back(VersionGroup{position, position,
                                            static_cast<std::uint16_t>(version.title.size()), false,
                                            version.number, written, kTimeUnknown});
        } else {
            VersionGroup& group = m_groups[index];
            group.highest = std::max(group.highest, version.number);
            if (written != kTimeUnknown) group.newest = std::max(group.newest, written);
            group.lastMember = position;
        }
        m_groupOf[position] = index;
    }
}

void DirectoryPurge::PurgeGroup(std::size_t index) {
    const VersionGroup& group = m_groups[index];
    // In 64 bits: a version number may be as low as INT_MIN.
    const std::int64_t highestToRemove = std::int64_t{group.highest} - m_options.versionsToKeep;
    // Each search below starts from the group's first member, a listed entry of the pattern.

    // The members' times must be read before the group removes any of them.
    if (m_options.daysToKeep == 0) {
        bool outsiderTested = false;
        m_snapshot.ForEachWithTitle(
            FoldedTitleDot(group),
            [&](const Entry& entry) {
                outsiderTested = outsiderTested || (IsTestedVersion(entry, highestToRemove) &&
                                                    GroupOf(entry) != index);
            },
            group.firstMember);
        if (outsiderTested) EndOfNewestDay(index);
    }

    // Every file the pattern title.* lists: old numbered versions under the day rule, and
    // the bare title and non-numeric suffixes without any test.
    const std::size_t titleSize = group.titleSize;
    m_snapshot.ForEachWithTitle(
        FoldedTitleDot(group),
        [&](const Entry& entry) {
            if (entry.IsDirectoryLike()) return;
            const bool unnumbered = SplitVersionName(entry.Name()).number == 0;
            const bool remove =
                unnumbered || (IsTestedVersion(entry, highestToRemove) && OldEnough(entry, index));
            const ActionReason reason =
                unnumbered ? ActionReason::UnnumberedMember : ActionReason::OlderVersion;
            if ((!remove || !Remove(entry, index, reason)) && highestToRemove >= 0 &&
                entry.nameSize == titleSize) {
                // A bare title left here is tested again below. Bare titles are visited first,
                // so every member is still there to be read.
                EndOfNewestDay(index);
            }
        },
        group.firstMember);

    // The bare title once more, as version 0 under the day rule.
    if (highestToRemove >= 0) {
        m_snapshot.ForEachNamed(
            FoldedTitleDot(group).substr(0, titleSize),
            [&](const Entry& entry) {
                if (!entry.IsDirectoryLike() && OldEnough(entry, index)) {
                    Remove(entry, index, ActionReason::UnnumberedMember);
                }
            },
            group.firstMember);
    }
}

bool DirectoryPurge::Remove(const Entry& entry, std::size_t index, ActionReason reason) {
    return !KeptByItsOwnGroup(entry, index) && m_actions.Remove(entry, reason);
}

const DirectorySnapshot::Entry* DirectoryPurge::Rename(const Entry& entry, std::string newName,
                                                       ActionReason reason) {
    if (m_snapshot.Find(newName) != nullptr || !m_actions.Rename(entry, newName, reason)) {
        return nullptr;
    }
    return &m_snapshot.Renamed(entry, std::move(newName));
}

void DirectoryPurge::RenameUnnumbered(const Entry& entry) {
    try {
        Rename(entry, std::string(entry.Name()) + '.' + m_options.renameValue,
               ActionReason::UnnumberedRenamed);
    } catch (const std::bad_alloc&) {
        m_outOfMemory = true;
    }
}

void DirectoryPurge::RenameSurvivor(const VersionGroup& group) {
    try {
        const std::string title(Title(group));
        const std::string survivor = title + '.' + std::to_string(group.highest);
        std::string newName =
            m_options.renameValue.empty() ? title : title + '.' + m_options.renameValue;
        // Only a file is renamed: a directory that bears the survivor's name (the highest
        // version was written "007", the directory is "7") stays as it is.
        const Entry* source = m_snapshot.Find(survivor);
        if (source != nullptr && !source->IsDirectoryLike()) {
            const Entry* renamed =
                Rename(*source, std::move(newName), ActionReason::SurvivorRenamed);
            if (renamed != nullptr) renamed->renamedSurvivor = true;
        }
    } catch (const std::bad_alloc&) {
        m_outOfMemory = true;
    }
}

std::size_t DirectoryPurge::GroupOf(const Entry& entry) const {
    // Entries that came from our own renames live elsewhere and belong to no group;
    // std::less orders pointers into different objects too.
    const std::span<const Entry> listed = m_snapshot.Listed();
    const std::less<const Entry*> before;
    const Entry* first = listed.data();
    if (before(&entry, first) || !before(&entry, first + listed.size())) return kNoGroup;
    return m_groupOf[static_cast<std::size_t>(&entry - first)];
}

bool DirectoryPurge::KeptByItsOwnGroup(const Entry& entry, std::size_t index) {
    // A name can read as a version of two groups: "a.prt.2" is version 2 of "a.prt" and
    // the bare title of "a.prt.2". What a group keeps of its own versions, its highest
    // above all, the rules of another group never remove.
    if (entry.renamedSurvivor) return true;
    const std::size_t owner = GroupOf(entry);
    if (owner == kNoGroup || owner == index) return false;
    const std::int64_t ownHighestToRemove =
        std::int64_t{m_groups[owner].highest} - m_options.versionsToKeep;
    if (SplitVersionName(entry.Name()).number > ownHighestToRemove) return true;
    return m_options.daysToKeep > 0 && !OldEnough(entry, owner);
}

bool DirectoryPurge::IsTestedVersion(const Entry& entry, std::int64_t highestToRemove) const {
    if (entry.IsDirectoryLike()) return false;
    const int number = SplitVersionName(entry.Name()).number;
    return number != 0 && number <= highestToRemove;
}

bool DirectoryPurge::OldEnough(const Entry& entry, std::size_t index) {
    if (m_options.daysToKeep == 0 && GroupOf(entry) == index) return true;  // see Scan
    const std::int64_t end = EndOfNewestDay(index);
    const std::int64_t written = LastWriteTime(entry);
    return end != kTimeUnknown && written != kTimeUnknown &&
           AgeInDays(end, written) >= m_options.daysToKeep;
}

std::int64_t DirectoryPurge::EndOfNewestDay(std::size_t index) {
    VersionGroup& group = m_groups[index];
    if (group.endOfNewestDayRead) return group.endOfNewestDay;
    group.endOfNewestDayRead = true;
    if (group.newest == kTimeUnknown) {
        const std::span<const Entry> listed = m_snapshot.Listed();
        for (std::size_t p = group.firstMember; p <= group.lastMember; ++p) {
            if (m_groupOf[p] != index) continue;
            group.newest = std::max(group.newest, LastWriteTime(listed[p]));
        }
    }
    if (group.newest != kTimeUnknown) {
        group.endOfNewestDay = EndOfLocalDay(static_cast<std::time_t>(group.newest));
    }
    return group.endOfNewestDay;
}

std::int64_t DirectoryPurge::LastWriteTime(const Entry& entry) {
    if (entry.lastWriteTime == kTimeUnknown) {
        if (const std::optional<std::time_t> written = m_directory.LastWriteTime(entry.Name())) {
            entry.lastWriteTime = *written;
        }
    }
    return entry.lastWriteTime;
}

}  // namespace kelvex
