#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/DirectoryActions.h"
#include "engine/DirectoryPurge.h"
#include "engine/DirectorySnapshot.h"
#include "engine/EngineOptions.h"
#include "engine/PlannedAction.h"
#include "engine/RunProgress.h"
#include "engine/RunResult.h"
#include "engine/TreeWalk.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// The file operations of the program: version purge, trail purge and delete by mask. An
// engine serves one command or one button press; it returns counts and reports nothing.
// Failures lower the count, and the files that stayed and the directories that could not be
// read are kept, each with its reason, for the caller to report (LeftBehind()). A rename that
// is refused removes nothing and is not among them. Each operation opens the directory it is given
// once and reaches everything below it from that open directory: whatever happens to the path
// during the run (a rename, a swap for a link), nothing outside the directory opened is touched.
// Symbolic links are never followed below it, and a link to a directory is neither removed
// nor entered.
class CPurgeEngine {
public:
    explicit CPurgeEngine(IFileSystem& fileSystem = SystemFileSystem());
    virtual ~CPurgeEngine() = default;

    // Removes the older numbered versions of every file in `directory` (and below it when
    // `recursive`): a version is kept when its number is among the `versionsToKeep` highest
    // of its group or when it was written less than `daysToKeep` days before the end of the
    // day of the group's newest file. With one version kept, no day check and
    // `renameLastVersion`, the survivor becomes title.renameValue (the bare title when the
    // value is empty). Returns the number of files removed.
    int PurgeDirectory(const std::string& directory, int versionsToKeep, int daysToKeep,
                       bool renameLastVersion, const std::string& renameValue, bool recursive);

    // Keeps the newest `versionsToKeep` numbered trail files (trail.txt.N) in `directory`
    // and every directory below it, and touches nothing else.
    int PurgeTrailFiles(const std::string& directory, int versionsToKeep);

    // Removes every file whose name matches one of the masks, mask after mask, all in the
    // directory opened once. A file matched by two masks is removed and counted once. Without
    // `recursive`, the run knows its total of files from its first listing.
    int DeleteByMasks(const std::string& directory, const std::vector<std::string>& masks,
                      bool recursive);

    // Applies exactly the actions of a confirmed preview, in its order, from `directory`
    // opened once: each only while its entry is still the file the preview saw (same device,
    // inode and change time; a file replaced, written or touched since is not). The others
    // are skipped and, with `skipped`, named there. Returns the number of files removed.
    int ApplyPlan(const std::string& directory, const Plan& plan, Plan* skipped = nullptr);

    // The directories the last run left alone with everything below it (a trash, a directory
    // holding kKeepFileName), by path relative to its directory; empty for the directory
    // itself.
    std::vector<SkippedDirectory> SkippedDirectories() const { return m_run.Skipped(); }

    // How the runs go; set before a run.
    EngineOptions options;

    // How the last run ended.
    const RunResult& LastRun() const { return m_lastRun; }

    // Every file an operation so far meant to remove (or move to the trash) that stayed,
    // and every directory that could not be opened or listed, each with its reason; paths
    // relative to the operation's directory. A confirmed preview's action that found its
    // file changed says Failure::ChangedSincePreview.
    Leftovers LeftBehind() const { return m_run.LeftBehind().Settled(); }

private:
    // Handles one listed directory of a walk (see TreeWalk::Visit); `snapshot` is its listing.
    using DirectoryVisit = std::function<void(
        IDirectory& directory, const std::string& path, DirectorySnapshot& snapshot,
        std::vector<std::string>& subdirectories, VisitResult& result)>;

    // Opens `directory` once and hands it to `work`; returns the number of files removed,
    // also when memory ran out or a stop was requested part way. `trailRun`: this run
    // removes only trail files.
    int RunOnDirectory(const std::string& directory,
                       const std::function<void(IDirectory& top)>& work, bool trailRun = false);

    int PurgeTree(const std::string& directory, const PurgeOptions& purgeOptions, bool recursive,
                  bool trailRun);

    // Visits `top` and, when recursive, every directory below it (see TreeWalk), each with
    // its listing; a directory that cannot be listed is not visited. Stops after a directory
    // in which memory ran out, or once the run is asked to stop. With `sayDirectories`, the
    // directories that could not be read are named among the leftovers, and those left alone among
    // the skipped.
    void WalkTree(IDirectory& top, bool recursive, const DirectoryVisit& visit,
                  bool sayDirectories = true);

    void PurgeOneDirectory(IDirectory& directory, const std::string& path,
                           DirectorySnapshot& snapshot, const PurgeOptions& purgeOptions,
                           std::vector<std::string>& subdirectories, VisitResult& result);

    IFileSystem& m_fileSystem;
    ActionMode Mode() const {
        return {options.trailOnly || m_trailRun, options.preview, options.toTrash};
    }

    RunMonitor m_run;        // what this engine's current run did, counted where it happens
    DirectoryGuard m_guard;  // the directories the current run leaves alone
    RunResult m_lastRun;
    bool m_trailRun = false;  // the current run removes only trail files
};

}  // namespace kelvex
