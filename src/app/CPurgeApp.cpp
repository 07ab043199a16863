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
    if (!RunCommand(arguments, fileSystem, watcher)) showUsage = true;
}

bool CPurgeApp::RunCommand(const std::vector<std::string>& arguments, IFileSystem& fileSystem,
                           IRunWatcher* watcher) {
    const std::string& command = arguments.front();
    const bool isPurge = command == "purge";
    const bool isDelete = command == "delete";
    const bool isTrail = command == "trail";
    if (!isPurge && !isDelete && !isTrail) return false;
    if (arguments.size() < 2) return false;
    if (!IsExistingDirectory(arguments.back())) {
        missingDirectory = arguments.back();
        return false;
    }
    directory = arguments.back();

    const auto switchesEnd = arguments.end() - 1;
    for (auto it = arguments.begin() + 1; it != switchesEnd; ++it) {
        if (!ParseSwitch(*it)) return false;
    }
    const bool complete = isPurge ? hasVersions && hasDays : isDelete ? hasExtensions : hasVersions;
    if (!complete) return false;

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
    return true;
}

bool CPurgeApp::ParseSwitch(const std::string& text) {
    if (text.size() < 2 || text[0] != '/') return false;
    switch (text[1]) {
        case 'R': case 'r':
            recursive = true;
            return true;
        case 'G': case 'g':
            showResult = true;
            return true;
        case '1':
            return true;
        case 'L': case 'l':
            // Switches of our own: exactly two characters, so that "/L:3" or "/LT" is refused.
            if (text.size() != 2) return false;
            listOnly = true;
            return true;
        case 'T': case 't':
            if (text.size() != 2) return false;
            toTrash = true;
            return true;
        case 'N': case 'n':
            if (!HasNumberArgument(text)) return false;
            hasVersions = true;
            versionsToKeep = std::max(ReadIntLikeAtoi(std::string_view(text).substr(3)), 1);
            return true;
        case 'D': case 'd': {
            if (!HasNumberArgument(text)) return false;
            const int days = ReadIntLikeAtoi(std::string_view(text).substr(3));
            if (days < 0) return false;
            hasDays = true;
            daysToKeep = days;
            return true;
        }
        case 'E': case 'e':
            // The character after the letter is not looked at: "/E=txt" works like "/E:txt".
            if (text.size() < 6) return false;
            hasExtensions = true;
            AppendExtensionMasks(text.substr(3));
            return true;
        default:
            return false;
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
