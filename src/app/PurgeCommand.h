#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RunWatcher.h"

namespace kelvex {

// What the command line asks for, decided before anything on disk changes: the window
// mode, the usage text (asked for, or because the line was refused), or one command to run.
struct PurgeCommand {
    RunKind kind = RunKind::Purge;  // the command to run, when one runs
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
    bool helpRequested = false;
    // Why the command line was refused, in one line such as "unknown switch '/X'" (it may
    // hold any bytes of the arguments); empty unless it was refused.
    std::string rejection;
    std::optional<std::string> missingDirectory;  // the last argument named no directory

    // The usage text is shown: help was asked for, or the command line was refused.
    bool ShowsUsage() const { return helpRequested || !rejection.empty(); }
    bool Runs() const { return !guiMode && !ShowsUsage(); }
};

// Decides the mode and checks the command. `arguments` excludes the program itself. Nothing
// on disk changes; the last argument is looked at to tell whether it names a directory.
PurgeCommand ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kelvex
