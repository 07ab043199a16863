#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RunWatcher.h"
#include "engine/Outcomes.h"
#include "engine/PlannedAction.h"
#include "platform/FileSystem.h"

namespace kelvex {

// The outcome of the command line. Constructing it decides the mode and, for a valid
// command, runs the command at once; afterwards the fields only tell what happened.
class CPurgeApp {
public:
    // `arguments` excludes the program itself. The command's run goes through `watcher`,
    // when given, which may show its progress and stop it.
    explicit CPurgeApp(const std::vector<std::string>& arguments,
                       IFileSystem& fileSystem = SystemFileSystem(),
                       IRunWatcher* watcher = nullptr);

    // Applies one switch such as "/N:3". Returns why it is refused, e.g. "/N: wants a
    // number: /N:x"; empty when it is a valid switch.
    std::string ParseSwitch(const std::string& text);

    std::string directory;
    std::vector<std::string> extensionMasks;
    int versionsToKeep = 0;
    int daysToKeep = 0;
    bool recursive = false;
    bool hasVersions = false;
    bool hasDays = false;
    bool hasExtensions = false;
    bool showResult = false;
    bool listOnly = false;  // /L: list what the command would do, and do nothing
    bool toTrash = false;   // /T: move to the trash instead of deleting
    bool guiMode = false;
    bool showUsage = false;
    bool helpRequested = false;  // showUsage because help was asked for, not a rejection
    bool commandRan = false;
    bool ranPurge = false;
    bool ranDelete = false;
    bool ranTrail = false;
    int purgedCount = 0;
    int deletedCount = 0;
    int trailPurgedCount = 0;
    // The files the command meant to remove that stayed, and the folders of its tree it
    // could not read, each with its reason.
    Outcomes failures;
    bool outOfMemory = false;                     // the command stopped part way for lack of memory
    bool stopped = false;                         // the command stopped part way on request
    std::optional<std::string> missingDirectory;  // the command's last argument named no directory
    // Why the command line was refused, in one line such as "unknown switch '/X'" (it may
    // hold any bytes of the arguments); empty unless showUsage was set by a refusal.
    std::string rejection;

    Plan plan;  // with /L: what the command would do, in order

    // The files the command removed, whichever it was.
    int RemovedCount() const { return purgedCount + deletedCount + trailPurgedCount; }
    RunKind Kind() const {
        return ranDelete ? RunKind::Delete : ranTrail ? RunKind::Trail : RunKind::Purge;
    }

private:
    // Checks and runs a command. Returns why it is rejected, with nothing changed on disk;
    // empty when it ran.
    std::string RunCommand(const std::vector<std::string>& arguments, IFileSystem& fileSystem,
                           IRunWatcher* watcher);
    void AppendExtensionMasks(const std::string& list);
};

}  // namespace kelvex
