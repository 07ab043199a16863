#pragma once

// Windows: the "Morvik Purge this Folder" entry of Explorer's folder menu is a verb under
// HKEY_CURRENT_USER\Software\Classes\Directory\shell, this user's own part of the classes,
// so that no administrator rights are needed. IsShellEntryPresent, AddShellEntry and
// RemoveShellEntry of ShellEntry.h work on it; the operations below are their parts.

#include <string>
#include <string_view>

#include "settings/MessageSink.h"

namespace kelvex {

inline constexpr std::string_view kExplorerVerbKey =
    "Software\\Classes\\Directory\\shell\\Morvik_Purge_Tool_-->_Purge_to_1_version";
inline constexpr std::string_view kExplorerCommandKey =
    "Software\\Classes\\Directory\\shell\\Morvik_Purge_Tool_-->_Purge_to_1_version\\command";

// What Explorer runs: the program and the folder (Explorer's "%1") each in quotes, so that
// blanks and characters such as '&' in either stay part of one argument.
std::string ExplorerCommand(std::string_view programPath);

// AddShellEntry for the program at `programPath`: the verb with its menu text and
// EditFlags 1, and its command. When the program file is missing: the stop message
// "<name> was not found." and false. When any key or value cannot be written: false without
// a message, and nothing of the entry is left. Otherwise the success message and true.
bool AddShellEntryFor(const std::string& programPath, IMessageSink& messages, const void* owner);

}  // namespace kelvex
