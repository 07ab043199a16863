#include "app/PurgeOutcome.h"

#include "engine/CPurgeEngine.h"

namespace kelvex {

PurgeOutcome RunCommand(const PurgeCommand& command, IFileSystem& fileSystem,
                        IRunWatcher* watcher) {
    PurgeOutcome outcome;
    if (!command.Runs()) return outcome;
    outcome.commandRan = true;
    CPurgeEngine engine(fileSystem);
    if (command.listOnly) engine.options.preview = &outcome.plan;
    engine.options.toTrash = command.toTrash;
    const auto work = [&] {
        switch (command.kind) {
            case RunKind::Purge:
                outcome.removedCount =
                    engine.PurgeDirectory(command.directory, command.versionsToKeep,
                                          command.daysToKeep, false, "1", command.recursive);
                break;
            case RunKind::Delete:
                outcome.removedCount = engine.DeleteByMasks(
                    command.directory, command.extensionMasks, command.recursive);
                break;
            case RunKind::Trail:
                outcome.removedCount =
                    engine.PurgeTrailFiles(command.directory, command.versionsToKeep);
                break;
        }
    };
    if (watcher != nullptr) {
        watcher->Watch(command.kind, engine, work);
    } else {
        work();
    }
    outcome.stopped = engine.LastRun().stopped;
    outcome.outOfMemory = engine.LastRun().outOfMemory;
    outcome.leftovers = engine.LeftBehind();
    outcome.skipped = engine.SkippedDirectories();
    return outcome;
}

}  // namespace kelvex
