#include "engine/CPurgeEngine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/VersionName.h"
#include "platform/PathInfo.h"

namespace kelvex {
namespace {

constexpr std::string_view kTrailPattern = "trail.txt.*";
constexpr std::int64_t kSecondsPerDay = 86400;

// 23:59:59 local time on the local calendar day of `time`.
std::time_t EndOfLocalDay(std::time_t time) {
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr) return time;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = -1;
    const std::time_t end = std::mktime(&local);
    return end == static_cast<std::time_t>(-1) ? time : end;
}

std::optional<std::time_t> LastWriteTime(IDirectory& directory,
                                         const DirectorySnapshot::Entry& entry) {
    if (!entry.lastWriteTime) entry.lastWriteTime = directory.LastWriteTime(entry.name);
    return entry.lastWriteTime;
}

// Whole days from `time` to `reference`, the fraction dropped towards zero.
std::int64_t AgeInDays(std::time_t reference, std::time_t time) {
    return (static_cast<std::int64_t>(reference) - static_cast<std::int64_t>(time)) /
           kSecondsPerDay;
}

// The numbered files of one title in one directory: its members.
struct VersionGroup {
    std::string_view title;
    int highest;
    std::optional<std::time_t> newest;  // unknown until needed when the day check is off
    std::size_t firstMember;            // members lie within these positions of the listing
    std::size_t lastMember;
};

constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

}  // namespace

CPurgeEngine::CPurgeEngine(IFileSystem& fileSystem) : m_fileSystem(fileSystem) {}

int CPurgeEngine::PurgeDirectory(const std::string& directory, int versionsToKeep, int daysToKeep,
                                 bool renameLastVersion, const std::string& renameValue,
                                 bool recursive) {
    const PurgeOptions options{std::max(versionsToKeep, 1), std::max(daysToKeep, 0),
                               renameLastVersion, renameValue};
    return WalkTree(directory, recursive,
                    [&](IDirectory& open, std::vector<std::string>& subdirectories) {
                        return PurgeOneDirectory(open, options, subdirectories);
                    });
}

int CPurgeEngine::PurgeTrailFiles(const std::string& directory, int versionsToKeep) {
    trailOnly = true;
    return PurgeDirectory(directory, versionsToKeep, 0, false, "1", true);
}

int CPurgeEngine::DeleteByMasks(const std::string& directory, const std::vector<std::string>& masks,
                                bool recursive) {
    int count = 0;
    for (const std::string& mask : masks) count += DeleteByMaskInTree(directory, mask, recursive);
    return count;
}

int CPurgeEngine::DeleteByMaskInTree(const std::string& directory, const std::string& mask,
                                     bool recursive) {
    return WalkTree(directory, recursive,
                    [&](IDirectory& open, std::vector<std::string>& subdirectories) {
                        return DeleteInOneDirectory(open, mask, subdirectories);
                    });
}

bool CPurgeEngine::DeleteFileForced(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return false;
    if (trailOnly && !MatchesWildcard(kTrailPattern, name)) return false;
    const std::string parent = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const std::unique_ptr<IDirectory> directory = m_fileSystem.OpenDirectory(parent);
    return directory != nullptr && directory->Remove(name);
}

bool CPurgeEngine::MatchesWildcard(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starPattern = std::string_view::npos;  // just after the last '*' seen
    std::size_t starName = 0;                          // where that '*' began to match
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int CPurgeEngine::WalkTree(const std::string& directory, bool recursive,
                           const DirectoryVisit& visit) {
    struct Level {
        std::unique_ptr<IDirectory> directory;
        std::vector<std::string> subdirectories;
        std::size_t next = 0;
    };

    Level root{m_fileSystem.OpenDirectory(directory), {}, 0};
    if (!root.directory) return 0;
    int count = visit(*root.directory, root.subdirectories);
    if (!recursive) return count;

    // An explicit stack instead of recursion: a deep tree cannot exhaust the call stack,
    // and each level holds its directory open so no path is ever resolved again.
    std::vector<Level> stack;
    stack.push_back(std::move(root));
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next == top.subdirectories.size()) {
            stack.pop_back();
            continue;
        }
        std::unique_ptr<IDirectory> child =
            top.directory->OpenChild(top.subdirectories[top.next++]);
        if (!child) continue;  // gone, swapped for a link, or out of descriptors: contributes 0
        Level level{std::move(child), {}, 0};
        count += visit(*level.directory, level.subdirectories);
        stack.push_back(std::move(level));
    }
    return count;
}

int CPurgeEngine::PurgeOneDirectory(IDirectory& directory, const PurgeOptions& options,
                                    std::vector<std::string>& subdirectories) {
    std::vector<DirEntry> listing;
    if (!directory.List(listing)) return 0;
    DirectorySnapshot snapshot(std::move(listing));

    const int keep = options.versionsToKeep;
    const int days = options.daysToKeep;
    const bool renameSurvivor = keep == 1 && days == 0 && options.renameLastVersion;
    const bool renameUnnumbered = renameSurvivor && !options.renameValue.empty();

    // With the day check off, the day rule keeps only a file written more than a day after
    // the end of its group's newest day. No member of the group can be, so the members'
    // times are read only when a file from outside the group has to be tested.
    const bool timesInScan = days > 0;

    // Scan: gather the groups in order of first appearance.
    const std::vector<DirectorySnapshot::Entry>& listed = snapshot.Listed();
    std::vector<VersionGroup> groups;
    std::vector<std::size_t> groupOf(listed.size(), kNoGroup);
    std::unordered_map<std::string_view, std::size_t> groupByTitle;
    for (std::size_t position = 0; position < listed.size(); ++position) {
        const DirectorySnapshot::Entry& entry = listed[position];
        if (entry.kind == EntryKind::Directory) {
            subdirectories.push_back(entry.name);
            continue;
        }
        if (entry.kind == EntryKind::LinkToDirectory || !IsPurgeCandidate(entry.name)) continue;

        const VersionName version = SplitVersionName(entry.name);
        if (version.number != 0) {
            std::optional<std::time_t> written;
            if (timesInScan) {
                written = LastWriteTime(directory, entry);
                if (!written) continue;  // removed by someone else since the listing
            }
            const auto [found, isNew] = groupByTitle.try_emplace(version.title, groups.size());
            if (isNew) {
                groups.push_back(
                    VersionGroup{version.title, version.number, written, position, position});
            } else {
                VersionGroup& group = groups[found->second];
                group.highest = std::max(group.highest, version.number);
                if (written) group.newest = std::max(*group.newest, *written);
                group.lastMember = position;
            }
            groupOf[position] = found->second;
        } else if (renameUnnumbered) {
            std::string newName = entry.name + '.' + options.renameValue;
            if (directory.RenameNoReplace(entry.name, newName)) {
                snapshot.Renamed(entry, std::move(newName));
            }
        }
    }

    int count = 0;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        VersionGroup& group = groups[index];
        const auto isMember = [&](const DirectorySnapshot::Entry& entry) {
            const DirectorySnapshot::Entry* first = listed.data();
            return &entry >= first && &entry < first + listed.size() &&
                   groupOf[static_cast<std::size_t>(&entry - first)] == index;
        };

        // End of the newest member's day, read once on first need: before the group removes
        // anything, so every member is still there to be read.
        std::optional<std::time_t> reference;
        bool referenceRead = false;
        const auto referenceTime = [&]() {
            if (referenceRead) return reference;
            referenceRead = true;
            if (!group.newest) {
                for (std::size_t p = group.firstMember; p <= group.lastMember; ++p) {
                    if (groupOf[p] != index) continue;
                    const std::optional<std::time_t> written = LastWriteTime(directory, listed[p]);
                    if (written) group.newest = std::max(group.newest.value_or(*written), *written);
                }
            }
            if (group.newest) reference = EndOfLocalDay(*group.newest);
            return reference;
        };
        const auto oldEnough = [&](const DirectorySnapshot::Entry& entry) {
            if (days == 0 && isMember(entry)) return true;  // see timesInScan
            const std::optional<std::time_t> end = referenceTime();
            const std::optional<std::time_t> written = LastWriteTime(directory, entry);
            return end && written && AgeInDays(*end, *written) >= days;
        };

        // Computed in 64 bits: a version number may be as low as INT_MIN.
        const std::int64_t highestToRemove = std::int64_t{group.highest} - keep;
        const auto tested = [&](const DirectorySnapshot::Entry& entry) {
            if (entry.IsDirectoryLike()) return false;
            const int number = SplitVersionName(entry.name).number;
            return number != 0 && number <= highestToRemove;
        };
        if (!timesInScan) {
            bool outsiderTested = false;
            snapshot.ForEachWithTitle(group.title, [&](const DirectorySnapshot::Entry& entry) {
                outsiderTested = outsiderTested || (tested(entry) && !isMember(entry));
            });
            if (outsiderTested) referenceTime();
        }

        // Every file the pattern title.* lists: old numbered versions, and the bare title
        // and non-numeric suffixes without any test.
        snapshot.ForEachWithTitle(group.title, [&](const DirectorySnapshot::Entry& entry) {
            if (entry.IsDirectoryLike()) return;
            const int number = SplitVersionName(entry.name).number;
            const bool remove = number == 0 || (number <= highestToRemove && oldEnough(entry));
            if (remove && DeleteEntry(directory, entry)) {
                ++count;
            } else if (highestToRemove >= 0 && entry.name.size() == group.title.size()) {
                // A bare title left here is tested below. Bare titles come first, so every
                // member is still there to be read.
                referenceTime();
            }
        });

        // The bare title once more, as version 0 under the day rule.
        if (highestToRemove >= 0) {
            snapshot.ForEachNamed(group.title, [&](const DirectorySnapshot::Entry& entry) {
                if (!entry.IsDirectoryLike() && oldEnough(entry) && DeleteEntry(directory, entry)) {
                    ++count;
                }
            });
        }

        if (renameSurvivor) {
            const std::string title(group.title);
            const std::string survivor = title + '.' + std::to_string(group.highest);
            std::string newName =
                options.renameValue.empty() ? title : title + '.' + options.renameValue;
            // The survivor is a file: a directory that happens to bear its name (the
            // highest version was written "007", the directory is "7") stays as it is.
            const DirectorySnapshot::Entry* source = snapshot.Find(survivor);
            if (source != nullptr && !source->IsDirectoryLike() &&
                directory.RenameNoReplace(survivor, newName)) {
                snapshot.Renamed(*source, std::move(newName));
            }
        }
    }
    return count;
}

int CPurgeEngine::DeleteInOneDirectory(IDirectory& directory, std::string_view mask,
                                       std::vector<std::string>& subdirectories) {
    std::vector<DirEntry> listing;
    if (!directory.List(listing)) return 0;
    const DirectorySnapshot snapshot(std::move(listing));

    int count = 0;
    for (const DirectorySnapshot::Entry& entry : snapshot.Listed()) {
        if (entry.kind == EntryKind::Directory) {
            subdirectories.push_back(entry.name);
        } else if (entry.kind != EntryKind::LinkToDirectory && MatchesWildcard(mask, entry.name) &&
                   DeleteEntry(directory, entry)) {
            ++count;
        }
    }
    return count;
}

bool CPurgeEngine::DeleteEntry(IDirectory& directory, const DirectorySnapshot::Entry& entry) const {
    if (trailOnly && !MatchesWildcard(kTrailPattern, entry.name)) return false;
    if (!directory.Remove(entry.name)) return false;
    entry.gone = true;
    return true;
}

bool IsExistingDirectory(const std::string& path) { return !path.empty() && IsDirectoryPath(path); }

}  // namespace kelvex
