/*
 * Runs one valid command through a fresh CPurgeEngine on the given file system and gathers the
 * engine's report into a PurgeOutcome. Options are set from the command before its table row runs,
 * inside the watcher's Watch when one is given.
 */
#include "app/PurgeOutcome.h"

#include "app/CommandTable.h"
#include "engine/CPurgeEngine.h"

namespace kelvex {

PurgeOutcome RunCommand(const PurgeCommand& command, IFileSystem& fileSystem,
                        IRunWatcher* watcher) {
    PurgeOutcome outcome;
    if (!command.Runs()) return outcome;
    outcome.commandRan = true;
    CPurgeEngine engine(fileSystem);
    // With listOnly, the engine writes its plan straight into the outcome, which outlives the
    // engine.
    if (command.listOnly) engine.options.preview = &outcome.plan;
    engine.options.toTrash = command.toTrash;
    const CommandRow& row = CommandOf(command.kind);
    const auto work = [&] { outcome.removedCount = row.run(engine, command); };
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
