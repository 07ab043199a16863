#pragma once

#include "engine/PlannedAction.h"
#include "engine/RunProgress.h"

namespace kelvex {

// How an engine's runs go, set by its caller; a run never changes them.
struct EngineOptions {
    // Only names matching "trail.txt.*" are removed (the trail purge keeps to them for its
    // own run whatever this says).
    bool trailOnly = false;

    // With a plan to fill, the engine changes nothing: each operation records what it would
    // remove and rename, and why, in the order it would act, and counts those removals.
    Plan* preview = nullptr;

    // Moves what it removes to the trash of its file system instead of deleting it. A file
    // whose file system has no trash for this user stays where it is and is not counted.
    bool toTrash = false;

    // Asked between two files whether to stop; may be set from another thread or a signal
    // handler. A stopped run keeps what it did: every removal and rename is made or not, the
    // count says exactly how many files went, and the directories not yet reached are
    // untouched.
    const StopRequest* stopRequest = nullptr;

    // Told how a run goes, on the run's thread; `progressClock` times its reports.
    IProgressObserver* progress = nullptr;
    ProgressClock progressClock = &SteadyNow;

    // How many directories are worked on at once: 0 lets the engine widen the walk when the
    // file system answers slowly (a share) or lies on a solid-state disk of a machine with
    // several processors (see TreeWalk), 1 keeps it to one directory after the other. A
    // preview and a move to the trash always go one directory after the other. The engine
    // starts from the environment's KELVEX_PARALLEL_FOLDERS, 0 when it is unset.
    int parallelDirectories = 0;
};

}  // namespace kelvex
