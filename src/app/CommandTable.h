#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/PurgeCommand.h"
#include "app/RunWatcher.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {

class CPurgeEngine;

// The commands, switches and options of the command line, one row each. The parser, --help,
// the lines the Windows usage adds to its usage text and the bash completion are all made
// from these rows: a new switch or command is a new row (and, for a command, its handler).

// The systems a row exists on.
enum class OnSystems { Both, LinuxOnly, WindowsOnly };

// What follows the letter of a switch.
enum class SwitchValue {
    None,    // "/R"
    Number,  // "/N:3"
    Items,   // "/E:bom,log": comma-separated
};

struct SwitchRow {
    char letter;  // upper case, or a digit; typed in either case
    SwitchValue value = SwitchValue::None;
    // "/Rx" counts as /R, as it always did for the first switches; the later ones refuse
    // anything after their letter ("/L:3").
    bool takesAnyTail = false;
    // The usage text (UsageText) explains it already.
    bool inUsageText = false;
    OnSystems systems = OnSystems::Both;
    // What it does, in --help on Linux; each '\n' starts a line indented under the first.
    const char* help = nullptr;
    // Its line after the usage text, which lacks it; none for a switch no usage shows (/1).
    const char* usageLine = nullptr;
    // Takes the switch as typed once its value passed the checks of its kind; returns why
    // it is refused, empty when it is taken.
    std::string (*apply)(const std::string& text, PurgeCommand& command) = nullptr;
};

struct CommandRow {
    const char* name;  // typed in lower case
    RunKind kind;
    const char* help;  // what it does, in --help on Linux
    // The letters of the switches it wants, and of those it takes besides, in the order its
    // synopsis shows them. A switch of the table that it does not name is taken and does
    // nothing to it ("trail /D:3"), as it always was.
    std::string_view required;
    std::string_view optional;
    OnSystems systems = OnSystems::Both;
    // Runs the command; returns the number of files removed (or, with /L, to be removed).
    int (*run)(CPurgeEngine& engine, const PurgeCommand& command) = nullptr;
};

// What an option given in place of a command asks for.
enum class OptionAnswer { Usage, Help, Version };

struct OptionRow {
    OptionAnswer answer;
    std::string_view names;              // as the texts show them, blank between: "--help -h"
    std::string_view alsoAccepted = {};  // spellings no text shows: "/H /h"
    const char* synopsis = nullptr;      // what it gives, in the synopsis of --help on Linux
    // Its line after the Windows --help; none when the usage text shows it.
    const char* usageLine = nullptr;
};

// The rows that exist on `system`, in the order the texts show them.
std::vector<SwitchRow> Switches(TargetPlatform system = kTargetPlatform);
std::vector<CommandRow> Commands(TargetPlatform system = kTargetPlatform);
std::span<const OptionRow> Options();

// The rows of `letters`, a command's required or optional ones, that exist on `system`.
std::vector<SwitchRow> SwitchesNamed(std::string_view letters, TargetPlatform system = kTargetPlatform);

// The switch of a letter in either case, the command of a name, the option of a spelling;
// nullptr for none.
const SwitchRow* FindSwitch(char letter, TargetPlatform system = kTargetPlatform);
const CommandRow* FindCommand(std::string_view name, TargetPlatform system = kTargetPlatform);
const OptionRow* FindOption(std::string_view spelling);

// The command that runs as `kind`.
const CommandRow& CommandOf(RunKind kind);

// The switch as --help names it, "/N:num", "/E:items", "/R"; and as the usage text and the
// refusals that point to it do, "/E:extensions".
std::string HelpForm(const SwitchRow& row);
std::string UsageForm(const SwitchRow& row);

// The words of a blank-separated list such as OptionRow::names.
std::vector<std::string_view> Words(std::string_view list);

}  // namespace kelvex
