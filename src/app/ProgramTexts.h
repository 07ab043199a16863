#pragma once

#include <string>
#include <string_view>

#include "engine/DirectoryGuard.h"

namespace kelvex {

// The version string every caption shows.
inline constexpr std::string_view kVersionText = "3.1";

// "Morvik Purge Tool 3.1": the caption of every result and error report.
std::string ReportCaption();

// The results of a run that ended. `withErrors`: something the run meant to remove stayed,
// or a folder could not be read, and the first line says so instead of "successfully".
std::string PurgeResultText(int count, bool withErrors = false);
std::string DeleteResultText(int count, bool withErrors = false);
std::string TrailResultText(int count, bool withErrors = false);

// The results of a run that was asked to stop before its end.
std::string PurgeStoppedText(int count);
std::string DeleteStoppedText(int count);
std::string TrailStoppedText(int count);

// Said on standard error when standard output could not be written.
std::string OutputFailedText();

// Said on the terminal after a run stopped on a signal.
std::string StoppedOnSignalText();

// The text shown for a working directory that does not exist or is no directory.
std::string DirectoryNotFoundText(std::string_view directory);

// Why a run on `directory` is refused: it is a trash or protected, or lies in such a folder
// (`guarded`). One line, for the command line.
std::string GuardedFolderReason(std::string_view directory, const GuardedDirectory& guarded);

// The same for a box: the reason, then the directory on a line of its own, as is the folder
// it lies inside.
std::string GuardedFolderText(std::string_view directory, const GuardedDirectory& guarded);

// Said once when the settings could not be written to their file at `path` (a full disk, a
// folder that takes no new file), the path on a line of its own: they hold only until the
// program ends. Without a path (the start found no place for the file and said so) it says
// that they are not saved this time.
std::string SettingsNotWrittenText(std::string_view path);

// Said after the result of a run with /T that moved at least one file: "3 files went to
// the trash."
std::string WentToTrashText(int count);

// Said, on the terminal or in a box, when a run stopped because memory ran out.
std::string OutOfMemoryText(int removedCount);

// The usage text of the command line, ending in a line feed.
const std::string& UsageText();

}  // namespace kelvex
