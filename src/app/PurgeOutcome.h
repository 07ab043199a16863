#pragma once

#include "app/PurgeCommand.h"
#include "app/RunWatcher.h"
#include "engine/DirectoryGuard.h"
#include "engine/Leftovers.h"
#include "engine/PlannedAction.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// What became of a command that was run: all clear when none ran.
struct PurgeOutcome {
    bool commandRan = false;
    int removedCount = 0;  // the files the command removed (with /L: would remove)
    // The files the command meant to remove that stayed, and the folders of its tree it
    // could not read, each with its reason.
    Leftovers leftovers;
    bool outOfMemory = false;  // the command stopped part way for lack of memory
    bool stopped = false;      // the command stopped part way on request
    Plan plan;                 // with /L: what the command would do, in order
    std::vector<SkippedDirectory> skipped;  // the folders it left alone (a trash, protected)
};

// Runs a command that ParseCommandLine found valid (command.Runs()); anything else runs
// nothing. The run goes through `watcher`, when given, which may show its progress and
// stop it.
PurgeOutcome RunCommand(const PurgeCommand& command, IFileSystem& fileSystem = SystemFileSystem(),
                        IRunWatcher* watcher = nullptr);

}  // namespace kelvex
