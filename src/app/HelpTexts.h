#pragma once

#include <string>
#include <string_view>

namespace kelvex {

// The switches the usage text lacks, /L and /T, in its own layout (tabbed columns, a blank
// line first), to follow it wherever the program shows it whole.
std::string AddedSwitchesText();

// The usage box of a command line: the reason it was refused, when it was, on the first
// line; then the usage text and the added switches.
std::string UsageBoxText(std::string_view reason);

// What --help prints, for the system the program runs on (WindowsHelpText or
// LinuxHelpText).
std::string HelpText();

// The usage text with the added switches in its syntax lines and its list of switches,
// followed by the standard options, for Windows.
std::string WindowsHelpText();

// The lines of --help that show how each command is written, with Linux paths in mind.
const std::string& LinuxSynopsisText();

// What follows the reason of a refused command line on the terminal: the usage text on
// Windows; on Linux the synopsis lines of --help and a pointer to the whole help.
std::string RefusedCommandUsageText();

// Every command, switch and option with Linux paths, what /E really matches, the exit
// statuses and where the manual page is.
const std::string& LinuxHelpText();

}  // namespace kelvex
