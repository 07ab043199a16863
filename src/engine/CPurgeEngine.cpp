#include "engine/CPurgeEngine.h"

#include <algorithm>
#include <memory>

#include "platform/PathInfo.h"

namespace kelvex {
namespace {

constexpr std::string_view kTrailPattern = "trail.txt.*";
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
    if (!MayRemove(name)) return false;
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
    if (!root.directory) {
        unreadDirectories = true;
        return 0;
    }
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
        if (!child) {
            // Gone, swapped for a link, or out of descriptors: nothing in it is touched.
            unreadDirectories = true;
            continue;
        }
        Level level{std::move(child), {}, 0};
        count += visit(*level.directory, level.subdirectories);
        stack.push_back(std::move(level));
    }
    return count;
}

int CPurgeEngine::PurgeOneDirectory(IDirectory& directory, const PurgeOptions& options,
                                    std::vector<std::string>& subdirectories) {
    std::vector<DirEntry> listing;
    if (!directory.List(listing)) {
        unreadDirectories = true;
        return 0;
    }
    DirectoryPurge purge(directory, std::move(listing), options,
                         [&](const DirectorySnapshot::Entry& entry) {
                             return DeleteEntry(directory, entry);
                         });
    return purge.Run(subdirectories);
}

int CPurgeEngine::DeleteInOneDirectory(IDirectory& directory, std::string_view mask,
                                       std::vector<std::string>& subdirectories) {
    std::vector<DirEntry> listing;
    if (!directory.List(listing)) {
        unreadDirectories = true;
        return 0;
    }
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
    if (!MayRemove(entry.name) || !directory.Remove(entry.name)) return false;
    entry.gone = true;
    return true;
}

bool CPurgeEngine::MayRemove(std::string_view name) const {
    return !trailOnly || MatchesWildcard(kTrailPattern, name);
}

bool IsExistingDirectory(const std::string& path) { return IsDirectoryPath(path); }

}  // namespace kelvex
