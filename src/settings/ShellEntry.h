#pragma once

// The "Morvik Purge this Folder" entry in the folder context menu of the desktop's file
// managers. It runs this program as "purge /N:1 /D:0 /G <folder>" on the folder chosen.
// The entry is three small per-user files below the XDG data folder, one per file manager:
//   kio/servicemenus/Morvik_Purge_Tool_Purge_to_1_version.desktop   KDE Dolphin, executable
//   nautilus/scripts/Morvik Purge this Folder                        Nautilus, executable
//   nemo/actions/Morvik_Purge_Tool_Purge_to_1_version.nemo_action     Nemo
// Each hands the folder to the program as exactly one argument, whatever its name holds.
// On Windows the entry is a verb of Explorer's folder menu (settings/ExplorerVerb.h); there
// the operations without a location are the ones that exist.

#include <string>
#include <string_view>
#include <vector>

#include "settings/MessageSink.h"

namespace kelvex {

inline constexpr std::string_view kShellEntryMenuText = "Morvik Purge this Folder";
inline constexpr std::string_view kShellEntryNotRemovedText =
    "ShellCommand could not be removed. Contact your system administrator.";
// %1 stands for the program's file name.
inline constexpr std::string_view kFileNotFoundText = "%1 was not found.";

// Where the entry goes and what it runs.
struct ShellEntryLocation {
    std::string xdgDataHome;  // empty when the user has no data folder
    std::string programPath;  // absolute; empty when the program's own path is unknown
};

// This user's XDG data folder and this program's own path.
ShellEntryLocation DefaultShellEntryLocation();

// The entry's files below `location.xdgDataHome`, Dolphin, Nautilus, Nemo in this order;
// empty when there is no data folder.
std::vector<std::string> ShellEntryFiles(const ShellEntryLocation& location);

// True when every file of the entry exists and this user may write it.
bool IsShellEntryPresent();
bool IsShellEntryPresent(const ShellEntryLocation& location);

// Writes the entry for the program at `location.programPath`, replacing an older one, and
// shows the success message (kWords in PlatformWords.h, as for the removal).
// When the program file cannot be found: the stop message "<name> was not found." and
// false, nothing written. When a file cannot be written: false without a message, and none
// of the entry's files is left behind.
bool AddShellEntry(IMessageSink& messages, const void* owner);
bool AddShellEntry(const ShellEntryLocation& location, IMessageSink& messages, const void* owner);

// Deletes the entry's files (an absent file counts as deleted; other files in those folders
// are not touched) and shows whether that worked. True when none of them is left.
bool RemoveShellEntry(IMessageSink& messages, const void* owner);
bool RemoveShellEntry(const ShellEntryLocation& location, IMessageSink& messages,
                      const void* owner);

}  // namespace kelvex
