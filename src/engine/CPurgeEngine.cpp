#include "engine/CPurgeEngine.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/FolderActions.h"
#include "platform/files/PathInfo.h"
#include "platform/files/PathSeparators.h"
#include "platform/text/Atoi.h"

namespace kelvex {
namespace {

// KELVEX_PARALLEL_FOLDERS: how many folders a run works on at once (1: one after the
// other). Unset, the engine chooses.
int ParallelFoldersFromEnvironment() {
    const char* value = std::getenv("KELVEX_PARALLEL_FOLDERS");
    return value != nullptr ? std::max(ReadIntLikeAtoi(value), 0) : 0;
}

}  // namespace

CPurgeEngine::CPurgeEngine(IFileSystem& fileSystem) : m_fileSystem(fileSystem) {
    options.parallelFolders = ParallelFoldersFromEnvironment();
}

int CPurgeEngine::PurgeDirectory(const std::string& directory, int versionsToKeep, int daysToKeep,
                                 bool renameLastVersion, const std::string& renameValue,
                                 bool recursive) {
    return PurgeTree(
        directory,
        {std::max(versionsToKeep, 1), std::max(daysToKeep, 0), renameLastVersion, renameValue},
        recursive, false);
}

int CPurgeEngine::PurgeTrailFiles(const std::string& directory, int versionsToKeep) {
    return PurgeTree(directory, {std::max(versionsToKeep, 1), 0, false, "1"}, true, true);
}

int CPurgeEngine::PurgeTree(const std::string& directory, const PurgeOptions& purgeOptions,
                            bool recursive, bool trailRun) {
    return RunOnDirectory(
        directory,
        [&](IDirectory& top) {
            WalkTree(top, recursive,
                     [&](IDirectory& open, const std::string& folder,
                         std::vector<std::string>& subdirectories, FolderOutcome& outcome) {
                         PurgeOneDirectory(open, folder, purgeOptions, subdirectories, outcome);
                     });
        },
        trailRun);
}

int CPurgeEngine::DeleteByMasks(const std::string& directory, const std::vector<std::string>& masks,
                                bool recursive) {
    return RunOnDirectory(directory, [&](IDirectory& top) {
        for (std::size_t pass = 0; pass < masks.size(); ++pass) {
            // A file an earlier mask matched was tried then: it is gone or already said to
            // have stayed. A folder that could not be read is said on the first pass.
            const std::span<const std::string> earlier(masks.data(), pass);
            // In the one folder of a run that does not recurse, the first listing tells what
            // every mask will take.
            const std::span<const std::string> counted(masks.data(),
                                                       !recursive && pass == 0 ? masks.size() : 0);
            WalkTree(
                top, recursive,
                [&](IDirectory& open, const std::string& folder,
                    std::vector<std::string>& subdirectories, FolderOutcome& outcome) {
                    DeleteInOneDirectory(open, folder, masks[pass], earlier, counted,
                                         subdirectories, outcome);
                },
                pass == 0);
        }
    });
}

int CPurgeEngine::DeleteByMaskInTree(const std::string& directory, const std::string& mask,
                                     bool recursive) {
    return DeleteByMasks(directory, {mask}, recursive);
}

namespace {

// The folder `folder` below `top`, reached one name at a time without following a link;
// null, and why in `why`, when that is impossible. The empty folder is the top itself,
// which the caller holds. A folder on the way that the guard keeps runs out of has become
// a trash or protected since the preview, which never goes there.
std::unique_ptr<IDirectory> OpenBelow(IDirectory& top, std::string_view folder,
                                      const FolderGuard& guard, Failure& why) {
    std::unique_ptr<IDirectory> open;
    while (!folder.empty()) {
        const std::size_t slash = folder.find('/');
        const std::string_view name = folder.substr(0, slash);
        open = guard.ByName(name) ? nullptr : (open ? *open : top).TryOpenChild(name, why);
        if (open && guard.Inside(*open)) open.reset();
        if (!open) {
            if (why == Failure::None) why = Failure::ChangedSincePreview;
            return nullptr;
        }
        folder = slash == std::string_view::npos ? std::string_view() : folder.substr(slash + 1);
    }
    return open;
}

}  // namespace

int CPurgeEngine::ApplyPlan(const std::string& directory, const Plan& plan, Plan* skipped) {
    return RunOnDirectory(directory, [&](IDirectory& top) {
        int files = 0;
        std::uint64_t bytes = 0;
        for (const PlannedAction& action : plan) {
            if (action.IsRename()) continue;
            ++files;
            bytes += action.facts.size;
        }
        m_run.SetTotals(files, bytes);
        // Protected, or become the trash, since the preview: nothing in it is touched.
        const bool topGuarded = m_guard.Inside(top).has_value();
        std::vector<std::pair<std::string, FileIdentity>> renamed;
        const std::string* openFolder = nullptr;
        std::unique_ptr<IDirectory> held;
        Failure unopened = Failure::None;
        for (const PlannedAction& action : plan) {
            if (m_run.Stopping()) break;
            if (openFolder == nullptr || *openFolder != action.folder) {
                unopened = Failure::None;
                held = OpenBelow(top, action.folder, m_guard, unopened);
                openFolder = &action.folder;
                m_run.EnterFolder(action.folder);
            }
            IDirectory* folder = action.folder.empty() ? &top : held.get();
            const Failure failure = topGuarded          ? Failure::ChangedSincePreview
                                    : folder != nullptr ? ApplyAction(*folder, action, renamed)
                                                        : unopened;
            if (failure == Failure::None) continue;
            if (skipped != nullptr) skipped->push_back(action);
            // A rename left undone removes nothing: the file is still there, by its old name.
            if (!action.IsRename()) m_run.FileStayed(action.folder, action.name, failure);
        }
    });
}

Failure CPurgeEngine::ApplyAction(IDirectory& directory, const PlannedAction& action,
                                  std::vector<std::pair<std::string, FileIdentity>>& renamed) {
    // A file the preview saw under the name our own rename gave it has changed its change
    // time by that rename: it must be the file the rename left there.
    const std::string key = action.folder + '/' + action.name;
    FileIdentity expected = action.facts.identity;
    for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) {
        if (it->first == key) {
            expected = it->second;
            break;
        }
    }
    const std::optional<EntryFacts> now = directory.Facts(action.name);
    if (!now) return Failure::Gone;
    // An identity the platform could not tell is never taken for a match.
    if (expected == FileIdentity{} || now->identity != expected) {
        return Failure::ChangedSincePreview;
    }
    if (!action.IsRename()) {
        const Failure failure =
            options.toTrash ? directory.MoveToTrash(action.name) : directory.Remove(action.name);
        if (failure == Failure::None) m_run.Removed(now->size);
        return failure;
    }
    if (!directory.RenameNoReplace(action.name, action.newName)) return Failure::Other;
    if (const std::optional<EntryFacts> after = directory.Facts(action.newName)) {
        renamed.emplace_back(action.folder + '/' + action.newName, after->identity);
    }
    return Failure::None;
}

bool CPurgeEngine::DeleteFileForced(const std::string& path) {
    const std::size_t slash = path.find_last_of(kPathSeparators);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return false;
    if (options.trailOnly && !IsTrailFileName(name)) return false;
    const std::string parent = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? path.substr(0, 1)
                                                          : path.substr(0, slash);
    const std::unique_ptr<IDirectory> directory = m_fileSystem.OpenDirectory(parent);
    return directory != nullptr && directory->Remove(name) == Failure::None;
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

int CPurgeEngine::RunOnDirectory(const std::string& directory,
                                 const std::function<void(IDirectory& top)>& work, bool trailRun) {
    m_lastRun = {};
    m_trailRun = trailRun;
    m_run.Begin(options.stopRequest, options.progress, options.progressClock, directory);
    try {
        m_guard = FolderGuard();
        const std::unique_ptr<IDirectory> top = m_fileSystem.OpenDirectory(directory);
        if (top) {
            work(*top);
        } else {
            m_run.FolderUnread({}, Failure::Other);
        }
    } catch (const std::bad_alloc&) {
        // Thrown only between two directories or before a directory's first change (see
        // DirectoryPurge): the run stops, and what it did is counted.
        m_lastRun.outOfMemory = true;
    }
    m_lastRun.stopped = m_run.Stopped();
    m_lastRun.unreadDirectories = m_run.Failures().AnyFolderUnread();
    m_trailRun = false;
    m_run.Finish();
    return m_run.Removed();
}

void CPurgeEngine::WalkTree(IDirectory& top, bool recursive, const DirectoryVisit& visit,
                            bool sayFolders) {
    if (m_lastRun.outOfMemory || m_run.Stopping()) return;
    // A plan lists the actions in the order of a walk one folder after the other, and the
    // trash takes one file at a time.
    const bool oneByOne = options.preview != nullptr || options.toTrash;
    TreeWalk walk(oneByOne ? 1 : options.parallelFolders, m_run, m_guard, sayFolders);
    const FolderOutcome total =
        walk.Run(top, recursive,
                 [&](IDirectory& directory, const std::string& folder,
                     std::vector<std::string>& subdirectories, FolderOutcome& outcome) {
                     m_run.EnterFolder(folder);
                     visit(directory, folder, subdirectories, outcome);
                     // A folder the run stopped in is not done.
                     if (!m_run.Stopping()) m_run.FolderDone();
                 });
    m_lastRun.outOfMemory = m_lastRun.outOfMemory || total.outOfMemory;
}

void CPurgeEngine::PurgeOneDirectory(IDirectory& directory, const std::string& folder,
                                     const PurgeOptions& purgeOptions,
                                     std::vector<std::string>& subdirectories,
                                     FolderOutcome& outcome) {
    DirectorySnapshot snapshot;
    if (!snapshot.Read(directory)) {
        outcome.unread = true;
        return;
    }
    outcome.entries = snapshot.Listed().size();
    const ActionMode mode = Mode();
    FolderActions actions(directory, folder, mode, m_run, snapshot.Listed().size());
    DirectoryPurge purge(directory, std::move(snapshot), purgeOptions, actions);
    purge.Run(subdirectories);
    actions.CarryOutDeletions();
    if (purge.RanOutOfMemory()) outcome.outOfMemory = true;
}

void CPurgeEngine::DeleteInOneDirectory(IDirectory& directory, const std::string& folder,
                                        std::string_view mask,
                                        std::span<const std::string> earlierMasks,
                                        std::span<const std::string> countedMasks,
                                        std::vector<std::string>& subdirectories,
                                        FolderOutcome& outcome) {
    DirectorySnapshot snapshot;
    if (!snapshot.Read(directory)) {
        outcome.unread = true;
        return;
    }

    outcome.entries = snapshot.Listed().size();
    // Everything this directory needs is in memory before its first removal.
    std::vector<const DirectorySnapshot::Entry*> matches;
    int total = 0;
    for (const DirectorySnapshot::Entry& entry : snapshot.Listed()) {
        if (entry.kind != EntryKind::Directory && entry.kind != EntryKind::LinkToDirectory &&
            std::any_of(countedMasks.begin(), countedMasks.end(), [&](const std::string& each) {
                return MatchesWildcard(each, entry.Name());
            })) {
            ++total;
        }
        if (entry.kind == EntryKind::Directory) {
            subdirectories.emplace_back(entry.Name());
        } else if (entry.kind != EntryKind::LinkToDirectory &&
                   MatchesWildcard(mask, entry.Name()) &&
                   std::none_of(earlierMasks.begin(), earlierMasks.end(),
                                [&](const std::string& earlier) {
                                    return MatchesWildcard(earlier, entry.Name());
                                })) {
            matches.push_back(&entry);
        }
    }
    if (!countedMasks.empty()) m_run.SetTotals(total, std::nullopt);
    const ActionMode mode = Mode();
    FolderActions actions(directory, folder, mode, m_run, matches.size(), mask);
    for (const DirectorySnapshot::Entry* entry : matches) {
        if (!actions.Remove(*entry, ActionReason::MaskMatch) && actions.Stopping()) break;
    }
    actions.CarryOutDeletions();
}

bool IsExistingDirectory(const std::string& path) { return IsDirectoryPath(path); }

}  // namespace kelvex
