#include "app/PurgeCommand.h"

#include <algorithm>
#include <string_view>

#include "app/CommandTable.h"
#include "app/ProgramTexts.h"
#include "engine/DirectoryGuard.h"
#include "platform/files/PathInfo.h"
#include "platform/files/PathSeparators.h"

namespace kelvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "/N:5" and "/D:5": the colon, and a digit right after it.
bool HasNumberArgument(const std::string& text) {
    return text.size() >= 4 && text[2] == ':' && IsDigit(text[3]);
}

// "/N:10" but not "/N:1O", a letter O typed for a zero, nor "/N:2x": a number that is
// followed by anything is a typo, not a smaller number.
bool IsWholeNumber(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), IsDigit);
}

// A switch as it is written exactly, letter and all: the two-character switches and those
// with a colon and a value.
bool IsExactSwitch(const std::string& text) {
    if (text.size() == 2) return true;
    if (text[2] != ':') return false;
    const SwitchRow* row = FindSwitch(text[1]);
    return row != nullptr && row->value != SwitchValue::None;
}

// Where an absolute path begins with the switches' "/", "/root" or "/gear/x" given before
// the directory is a second directory, not "/R" or "/G" with something after them.
bool LooksLikeSecondDirectory(const std::string& text) {
    if (!kSwitchesLookLikePaths || IsExactSwitch(text)) return false;
    return text.find('/', 1) != std::string::npos || PathExists(text);
}

// A switch the parser knows by its letter: the last argument of "purge /N:3", which then
// names no directory.
bool LooksLikeSwitch(const std::string& text) {
    return text.size() >= 2 && text[0] == '/' && FindSwitch(text[1]) != nullptr &&
           (text.size() == 2 || text[2] == ':');
}

// "purge, delete and trail".
std::string CommandNames() {
    const std::vector<CommandRow> commands = Commands();
    std::string names;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) names += i + 1 == commands.size() ? " and " : ", ";
        names += commands[i].name;
    }
    return names;
}

// The first argument when it names no command.
std::string UnknownCommandReason(const std::string& command) {
    if (command.starts_with('-')) return "unknown option '" + command + "'";
    return "unknown command '" + command + "'; the commands are " + CommandNames();
}

// Why what follows the letter of a switch does not fit the kind of its value, such as
// "/N: wants a number: /N:x"; empty when it fits.
std::string ValueFault(const SwitchRow& row, const std::string& text) {
    const std::string letter = text.substr(0, 2);
    switch (row.value) {
        case SwitchValue::None:
            if (row.takesAnyTail || text.size() == 2) return {};
            return letter + " takes nothing after it: " + text;
        case SwitchValue::Number:
            if (!HasNumberArgument(text)) return letter + ": wants a number: " + text;
            if (!IsWholeNumber(std::string_view(text).substr(3))) return text + ": not a number";
            return {};
        case SwitchValue::Items:
            // The character after the letter is a separator of any kind ("/E=txt"), but a
            // letter or digit there is the first of the list, which it would lose: "/Elog,bom"
            // is a colon forgotten.
            if (text.size() < 6) {
                return letter + ": wants extensions of three characters or more: " + text;
            }
            if (IsLetterOrDigit(text[2])) return text + ": a colon goes after " + letter;
            return {};
    }
    return {};
}

// Applies one switch such as "/N:3". Returns why it is refused, e.g. "/N: wants a number:
// /N:x"; empty when it is a valid switch.
std::string ApplySwitch(const std::string& text, PurgeCommand& command) {
    if (text.size() < 2 || text[0] != '/') {
        return "'" + text + "' is not a switch; the directory comes last, once";
    }
    if (LooksLikeSecondDirectory(text)) {
        return text + " looks like a second directory; the directory is the last argument";
    }
    const SwitchRow* row = FindSwitch(text[1]);
    if (row == nullptr) return "unknown switch '" + text + "'";
    if (std::string fault = ValueFault(*row, text); !fault.empty()) return fault;
    return row->apply(text, command);
}

// Checks a command line that names a command. Returns why it is refused; empty when valid.
std::string CheckCommand(const std::vector<std::string>& arguments, PurgeCommand& command) {
    const std::string& name = arguments.front();
    const CommandRow* row = FindCommand(name);
    if (row == nullptr) return UnknownCommandReason(name);
    command.kind = row->kind;
    if (arguments.size() < 2) return "the directory is missing";
    if (!IsExistingDirectory(arguments.back())) {
        // "purge /N:3" names no directory at all: its last switch is no folder's name.
        if (LooksLikeSwitch(arguments.back())) return "the directory is missing";
        command.missingDirectory = arguments.back();
        if (arguments.back().empty()) return "the directory argument is empty";
        // Something stands there, reached through links if need be, and it is no folder.
        if (PathIdentity(arguments.back())) return arguments.back() + ": a file, not a folder";
        return arguments.back() + ": no such directory";
    }
    if (const std::optional<GuardedDirectory> guarded = FindGuardedDirectory(arguments.back())) {
        return GuardedFolderReason(arguments.back(), *guarded);
    }
    command.directory = arguments.back();

    std::string given;  // the letters of the switches given
    const auto switchesEnd = arguments.end() - 1;
    for (auto it = arguments.begin() + 1; it != switchesEnd; ++it) {
        if (std::string reason = ApplySwitch(*it, command); !reason.empty()) return reason;
        given += FindSwitch((*it)[1])->letter;
    }
    for (const SwitchRow& wanted : SwitchesNamed(row->required)) {
        if (given.find(wanted.letter) == std::string::npos) {
            return name + " wants " + UsageForm(wanted);
        }
    }
    return {};
}

}  // namespace

PurgeCommand ParseCommandLine(const std::vector<std::string>& arguments) {
    PurgeCommand command;
    if (arguments.empty()) {
        command.guiMode = true;
        return command;
    }
    const OptionRow* option = FindOption(arguments.front());
    if (option != nullptr && option->answer == OptionAnswer::Usage) {
        command.helpRequested = true;
        return command;
    }
    command.rejection = CheckCommand(arguments, command);
    return command;
}

}  // namespace kelvex
