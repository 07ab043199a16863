#include "engine/CPurgeEngine.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/FolderActions.h"
#include "engine/MaskDelete.h"
#include "engine/PlanApply.h"
#include "platform/Atoi.h"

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
                     [&](IDirectory& open, const std::string& folder, DirectorySnapshot& snapshot,
                         std::vector<std::string>& subdirectories, FolderOutcome& outcome) {
                         PurgeOneDirectory(open, folder, snapshot, purgeOptions, subdirectories,
                                           outcome);
                     });
        },
        trailRun);
}

int CPurgeEngine::DeleteByMasks(const std::string& directory, const std::vector<std::string>& masks,
                                bool recursive) {
    return RunOnDirectory(directory, [&](IDirectory& top) {
        for (std::size_t pass = 0; pass < masks.size(); ++pass) {
            const MaskDelete maskDelete(masks, pass, recursive, Mode(), m_run);
            const DirectoryVisit visit =
                [&](IDirectory& open, const std::string& folder, DirectorySnapshot& snapshot,
                    std::vector<std::string>& subdirectories,
                    FolderOutcome&) { maskDelete.Run(open, folder, snapshot, subdirectories); };
            // A folder that could not be read is said on the first pass.
            WalkTree(top, recursive, visit, pass == 0);
        }
    });
}

int CPurgeEngine::ApplyPlan(const std::string& directory, const Plan& plan, Plan* skipped) {
    return RunOnDirectory(directory, [&](IDirectory& top) {
        PlanApply(m_run, m_guard, options.toTrash).Run(top, plan, skipped);
    });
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
    m_lastRun.unreadDirectories = m_run.LeftBehind().AnyFolderUnread();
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
                     DirectorySnapshot snapshot;
                     if (snapshot.Read(directory)) {
                         outcome.entries = snapshot.Listed().size();
                         visit(directory, folder, snapshot, subdirectories, outcome);
                     } else {
                         outcome.unread = true;
                     }
                     // A folder the run stopped in is not done.
                     if (!m_run.Stopping()) m_run.FolderDone();
                 });
    m_lastRun.outOfMemory = m_lastRun.outOfMemory || total.outOfMemory;
}

void CPurgeEngine::PurgeOneDirectory(IDirectory& directory, const std::string& folder,
                                     DirectorySnapshot& snapshot, const PurgeOptions& purgeOptions,
                                     std::vector<std::string>& subdirectories,
                                     FolderOutcome& outcome) {
    const ActionMode mode = Mode();
    FolderActions actions(directory, folder, mode, m_run, snapshot.Listed().size());
    DirectoryPurge purge(directory, std::move(snapshot), purgeOptions, actions);
    purge.Run(subdirectories);
    actions.CarryOutDeletions();
    if (purge.RanOutOfMemory()) outcome.outOfMemory = true;
}

}  // namespace kelvex
