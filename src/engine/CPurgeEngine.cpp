/*
 * Turns each engine operation into work on one opened top directory: RunOnDirectory clears the
 * per-run state, opens the directory, runs the work and collects how the run ended. Purges and
 * mask deletions walk the tree with WalkTree, which lists each directory and hands the listing to
 * an operation-specific visit; a confirmed plan goes through PlanApply instead. The members m_run,
 * m_guard, m_lastRun and m_trailRun are shared by all operations and set afresh at each run's
 * start.
 */
#include "engine/CPurgeEngine.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/DirectoryActions.h"
#include "engine/MaskDelete.h"
#include "engine/PlanApply.h"
#include "platform/text/Atoi.h"

namespace kelvex {
namespace {

// KELVEX_PARALLEL_FOLDERS: how many directories a run works on at once (1: one after the
// other). Unset, the engine chooses.
int ParallelDirectoriesFromEnvironment() {
    const char* value = std::getenv("KELVEX_PARALLEL_FOLDERS");
    // A negative value is raised to 0, the same as leaving the variable unset, so the engine
    // chooses.
    return value != nullptr ? std::max(ReadIntLikeAtoi(value), 0) : 0;
}

}  // namespace

CPurgeEngine::CPurgeEngine(IFileSystem& fileSystem) : m_fileSystem(fileSystem) {
    options.parallelDirectories = ParallelDirectoriesFromEnvironment();
}

int CPurgeEngine::PurgeDirectory(const std::string& directory, int versionsToKeep, int daysToKeep,
                                 bool renameLastVersion, const std::string& renameValue,
                                 bool recursive) {
    // Out-of-range arguments are clamped: -3 versions and -1 days become 1 version and 0 days.
    return PurgeTree(
        directory,
        {std::max(versionsToKeep, 1), std::max(daysToKeep, 0), renameLastVersion, renameValue},
        recursive, false);
}

int CPurgeEngine::PurgeTrailFiles(const std::string& directory, int versionsToKeep) {
    // A trail purge has no day check and no rename, always walks the whole tree, and trailRun
    // makes Mode() restrict removals to trail files.
    return PurgeTree(directory, {std::max(versionsToKeep, 1), 0, false, "1"}, true, true);
}

int CPurgeEngine::PurgeTree(const std::string& directory, const PurgeOptions& purgeOptions,
                            bool recursive, bool trailRun) {
    return RunOnDirectory(
        directory,
        [&](IDirectory& top) {
            WalkTree(top, recursive,
                     [&](IDirectory& open, const std::string& path, DirectorySnapshot& snapshot,
                         std::vector<std::string>& subdirectories, VisitResult& result) {
                         PurgeOneDirectory(open, path, snapshot, purgeOptions, subdirectories,
                                           result);
                     });
        },
        trailRun);
}

int CPurgeEngine::DeleteByMasks(const std::string& directory, const std::vector<std::string>& masks,
                                bool recursive) {
    return RunOnDirectory(directory, [&](IDirectory& top) {
        // One full walk per mask: three masks with recursion walk the tree three times, each pass
        // with a MaskDelete for that mask's index.
        for (std::size_t pass = 0; pass < masks.size(); ++pass) {
            const MaskDelete maskDelete(masks, pass, recursive, Mode(), m_run);
            const DirectoryVisit visit =
                [&](IDirectory& open, const std::string& path, DirectorySnapshot& snapshot,
                    std::vector<std::string>& subdirectories,
                    VisitResult&) { maskDelete.Run(open, path, snapshot, subdirectories); };
            // A directory that could not be read is said on the first pass.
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
    // Set before the work starts so that Mode() sees this run's trail flag in every directory.
    m_trailRun = trailRun;
    m_run.Begin(options.stopRequest, options.progress, options.progressClock, directory);
    try {
        // A fresh guard per run, so directories left alone by the previous run are not carried
        // over.
        m_guard = DirectoryGuard();
        const std::unique_ptr<IDirectory> top = m_fileSystem.OpenDirectory(directory);
        if (top) {
            work(*top);
        } else {
            // A top directory that cannot be opened is counted as unread under the empty relative
            // path, meaning the directory itself.
            m_run.DirectoryUnread({}, Failure::Other);
        }
    } catch (const std::bad_alloc&) {
        // Thrown only between two directories or before a directory's first change (see
        // DirectoryPurge): the run stops, and what it did is counted.
        m_lastRun.outOfMemory = true;
    }
    // Read after the catch, so a run cut short by lack of memory still reports whether it was
    // stopped and which directories stayed unread.
    m_lastRun.stopped = m_run.Stopped();
    m_lastRun.unreadDirectories = m_run.LeftBehind().AnyDirectoryUnread();
    m_trailRun = false;
    m_run.Finish();
    return m_run.Removed();
}

void CPurgeEngine::WalkTree(IDirectory& top, bool recursive, const DirectoryVisit& visit,
                            bool sayDirectories) {
    // Once memory has run out or a stop is pending, later mask passes return at once without
    // walking.
    if (m_lastRun.outOfMemory || m_run.Stopping()) return;
    // A plan lists the actions in the order of a walk one directory after the other, and the
    // trash takes one file at a time.
    const bool oneByOne = options.preview != nullptr || options.toTrash;
    // Preview and trash force a single worker; otherwise options.parallelDirectories applies,
    // where 0 leaves the choice to the engine.
    TreeWalk walk(oneByOne ? 1 : options.parallelDirectories, m_run, m_guard, sayDirectories);
    const VisitResult total =
        walk.Run(top, recursive,
                 [&](IDirectory& directory, const std::string& path,
                     std::vector<std::string>& subdirectories, VisitResult& result) {
                     m_run.EnterDirectory(path);
                     DirectorySnapshot snapshot;
                     // An unreadable listing marks the directory unread and skips the visit, so
                     // nothing in it is touched.
                     if (snapshot.Read(directory)) {
                         result.entries = snapshot.Listed().size();
                         visit(directory, path, snapshot, subdirectories, result);
                     } else {
                         result.unread = true;
                     }
                     // A directory the run stopped in is not done.
                     if (!m_run.Stopping()) m_run.DirectoryDone();
                 });
    // Lack of memory in any directory stays set for the run, so the next pass's WalkTree stops
    // before it starts.
    m_lastRun.outOfMemory = m_lastRun.outOfMemory || total.outOfMemory;
}

void CPurgeEngine::PurgeOneDirectory(IDirectory& directory, const std::string& path,
                                     DirectorySnapshot& snapshot, const PurgeOptions& purgeOptions,
                                     std::vector<std::string>& subdirectories,
                                     VisitResult& result) {
    const ActionMode mode = Mode();
    // The purge only decides; DirectoryActions collects the deletions, and CarryOutDeletions runs
    // afterwards even when the purge ran out of memory, so removals already decided still happen.
    DirectoryActions actions(directory, path, mode, m_run, snapshot.Listed().size());
    DirectoryPurge purge(directory, std::move(snapshot), purgeOptions, actions);
    purge.Run(subdirectories);
    actions.CarryOutDeletions();
    if (purge.RanOutOfMemory()) result.outOfMemory = true;
}

}  // namespace kelvex
