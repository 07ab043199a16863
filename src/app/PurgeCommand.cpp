#include "app/PurgeCommand.h"

#include <algorithm>
#include <string_view>

#include "app/ProgramTexts.h"
#include "engine/DirectoryGuard.h"
#include "platform/text/Atoi.h"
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
    return text.size() > 2 && text[2] == ':' &&
           std::string_view("NnDdEe").find(text[1]) != std::string_view::npos;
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
    return text.size() >= 2 && text[0] == '/' &&
           std::string_view("RrGg1LlTtNnDdEe").find(text[1]) != std::string_view::npos &&
           (text.size() == 2 || text[2] == ':');
}

// The first argument when it is none of the three commands.
std::string UnknownCommandReason(const std::string& command) {
    if (command.starts_with('-')) return "unknown option '" + command + "'";
    return "unknown command '" + command + "'; the commands are purge, delete and trail";
}

// One mask for each item of the comma-separated list; an empty item makes none, since "*."
// would take every name that ends in a dot. False when the list holds no item at all.
bool AppendExtensionMasks(const std::string& list, std::vector<std::string>& masks) {
    bool any = false;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) {
            masks.push_back("*." + list.substr(start, comma - start));
            any = true;
        }
        start = comma + 1;
    }
    return any;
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
    const std::string letter = text.substr(0, 2);
    switch (text[1]) {
        case 'R':
        case 'r':
            command.recursive = true;
            return {};
        case 'G':
        case 'g':
            command.showResult = true;
            return {};
        case '1':
            return {};
        case 'L':
        case 'l':
            // Switches of our own: exactly two characters, so that "/L:3" or "/LT" is refused.
            if (text.size() != 2) return letter + " takes nothing after it: " + text;
            command.listOnly = true;
            return {};
        case 'T':
        case 't':
            if (text.size() != 2) return letter + " takes nothing after it: " + text;
            command.toTrash = true;
            return {};
        case 'N':
        case 'n':
            if (!HasNumberArgument(text)) return letter + ": wants a number: " + text;
            if (!IsWholeNumber(std::string_view(text).substr(3))) return text + ": not a number";
            command.hasVersions = true;
            command.versionsToKeep = std::max(ReadIntLikeAtoi(std::string_view(text).substr(3)), 1);
            return {};
        case 'D':
        case 'd': {
            if (!HasNumberArgument(text)) return letter + ": wants a number: " + text;
            if (!IsWholeNumber(std::string_view(text).substr(3))) return text + ": not a number";
            const int days = ReadIntLikeAtoi(std::string_view(text).substr(3));
            if (days < 0) return letter + ": wants a number of 0 or more: " + text;
            command.hasDays = true;
            command.daysToKeep = days;
            return {};
        }
        case 'E':
        case 'e':
            // The character after the letter is a separator of any kind ("/E=txt" works like
            // "/E:txt"), but a letter or digit there is the first of the list, which it
            // would lose: "/Elog,bom" is a colon forgotten.
            if (text.size() < 6) {
                return letter + ": wants extensions of three characters or more: " + text;
            }
            if (IsLetterOrDigit(text[2])) return text + ": a colon goes after " + letter;
            if (!AppendExtensionMasks(text.substr(3), command.extensionMasks)) {
                return text + ": names no extension";
            }
            command.hasExtensions = true;
            return {};
        default:
            return "unknown switch '" + text + "'";
    }
}

// Checks a command line that names a command. Returns why it is refused; empty when valid.
std::string CheckCommand(const std::vector<std::string>& arguments, PurgeCommand& command) {
    const std::string& name = arguments.front();
    const bool isPurge = name == "purge";
    const bool isDelete = name == "delete";
    const bool isTrail = name == "trail";
    if (!isPurge && !isDelete && !isTrail) return UnknownCommandReason(name);
    command.kind = isDelete ? RunKind::Delete : isTrail ? RunKind::Trail : RunKind::Purge;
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

    const auto switchesEnd = arguments.end() - 1;
    for (auto it = arguments.begin() + 1; it != switchesEnd; ++it) {
        if (std::string reason = ApplySwitch(*it, command); !reason.empty()) return reason;
    }
    if ((isPurge || isTrail) && !command.hasVersions) return name + " wants /N:num";
    if (isPurge && !command.hasDays) return "purge wants /D:num";
    if (isDelete && !command.hasExtensions) return "delete wants /E:extensions";
    return {};
}

}  // namespace

PurgeCommand ParseCommandLine(const std::vector<std::string>& arguments) {
    PurgeCommand command;
    if (arguments.empty()) {
        command.guiMode = true;
        return command;
    }
    const std::string& first = arguments.front();
    if (first == "/H" || first == "/?" || first == "/h") {
        command.helpRequested = true;
        return command;
    }
    command.rejection = CheckCommand(arguments, command);
    return command;
}

}  // namespace kelvex
