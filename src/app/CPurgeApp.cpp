#include "app/CPurgeApp.h"

#include <algorithm>
#include <cstdlib>

#include "engine/CPurgeEngine.h"
#include "platform/Atoi.h"

namespace kelvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "/N:5" and "/D:5": the colon, and a digit right after it.
bool HasNumberArgument(const std::string& text) {
    return text.size() >= 4 && text[2] == ':' && IsDigit(text[3]);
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

}  // namespace

CPurgeApp::CPurgeApp(const std::vector<std::string>& arguments, IFileSystem& fileSystem,
                     IRunWatcher* watcher) {
    if (arguments.empty()) {
        guiMode = true;
        return;
    }
    const std::string& command = arguments.front();
    if (command == "/H" || command == "/?" || command == "/h") {
        showUsage = true;
        helpRequested = true;
        return;
    }
    rejection = RunCommand(arguments, fileSystem, watcher);
    if (!rejection.empty()) showUsage = true;
}

std::string CPurgeApp::RunCommand(const std::vector<std::string>& arguments,
                                  IFileSystem& fileSystem, IRunWatcher* watcher) {
    const std::string& command = arguments.front();
    const bool isPurge = command == "purge";
    const bool isDelete = command == "delete";
    const bool isTrail = command == "trail";
    if (!isPurge && !isDelete && !isTrail) return UnknownCommandReason(command);
    if (arguments.size() < 2) return "the directory is missing";
    if (!IsExistingDirectory(arguments.back())) {
        // "purge /N:3" names no directory at all: its last switch is no folder's name.
        if (LooksLikeSwitch(arguments.back())) return "the directory is missing";
        missingDirectory = arguments.back();
        return arguments.back() + ": no such directory";
    }
    directory = arguments.back();

    const auto switchesEnd = arguments.end() - 1;
    for (auto it = arguments.begin() + 1; it != switchesEnd; ++it) {
        if (std::string reason = ParseSwitch(*it); !reason.empty()) return reason;
    }
    if ((isPurge || isTrail) && !hasVersions) return command + " wants /N:num";
    if (isPurge && !hasDays) return "purge wants /D:num";
    if (isDelete && !hasExtensions) return "delete wants /E:extensions";

    // Every check is done: only now may anything on disk change.
    commandRan = true;
    CPurgeEngine engine(fileSystem);
    if (listOnly) engine.preview = &plan;
    engine.toTrash = toTrash;
    ranPurge = isPurge;
    ranDelete = isDelete;
    ranTrail = isTrail;
    const auto work = [&] {
        if (isPurge) {
            purgedCount =
                engine.PurgeDirectory(directory, versionsToKeep, daysToKeep, false, "1", recursive);
        } else if (isDelete) {
            deletedCount = engine.DeleteByMasks(directory, extensionMasks, recursive);
        } else {
            trailPurgedCount = engine.PurgeTrailFiles(directory, versionsToKeep);
        }
    };
    if (watcher != nullptr) {
        watcher->Watch(Kind(), engine, work);
    } else {
        work();
    }
    stopped = engine.stopped;
    outOfMemory = engine.outOfMemory;
    failures = engine.Failures();
    return {};
}

std::string CPurgeApp::ParseSwitch(const std::string& text) {
    if (text.size() < 2 || text[0] != '/') {
        return "'" + text + "' is not a switch; the directory comes last, once";
    }
    const std::string letter = text.substr(0, 2);
    switch (text[1]) {
        case 'R':
        case 'r':
            recursive = true;
            return {};
        case 'G':
        case 'g':
            showResult = true;
            return {};
        case '1':
            return {};
        case 'L':
        case 'l':
            // Switches of our own: exactly two characters, so that "/L:3" or "/LT" is refused.
            if (text.size() != 2) return letter + " takes nothing after it: " + text;
            listOnly = true;
            return {};
        case 'T':
        case 't':
            if (text.size() != 2) return letter + " takes nothing after it: " + text;
            toTrash = true;
            return {};
        case 'N':
        case 'n':
            if (!HasNumberArgument(text)) return letter + ": wants a number: " + text;
            hasVersions = true;
            versionsToKeep = std::max(ReadIntLikeAtoi(std::string_view(text).substr(3)), 1);
            return {};
        case 'D':
        case 'd': {
            if (!HasNumberArgument(text)) return letter + ": wants a number: " + text;
            const int days = ReadIntLikeAtoi(std::string_view(text).substr(3));
            if (days < 0) return letter + ": wants a number of 0 or more: " + text;
            hasDays = true;
            daysToKeep = days;
            return {};
        }
        case 'E':
        case 'e':
            // The character after the letter is not looked at: "/E=txt" works like "/E:txt".
            if (text.size() < 6) {
                return letter + ": wants extensions of three characters or more: " + text;
            }
            hasExtensions = true;
            AppendExtensionMasks(text.substr(3));
            return {};
        default:
            return "unknown switch '" + text + "'";
    }
}

void CPurgeApp::AppendExtensionMasks(const std::string& list) {
    std::size_t start = 0;
    for (std::size_t comma = list.find(','); comma != std::string::npos;
         comma = list.find(',', start)) {
        if (comma > start) extensionMasks.push_back("*." + list.substr(start, comma - start));
        start = comma + 1;
    }
    // The last item always becomes a mask, even an empty one ("*." matches no usual name).
    extensionMasks.push_back("*." + list.substr(start));
}

}  // namespace kelvex
