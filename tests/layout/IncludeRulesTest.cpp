// The floors of src/ as the sources include each other: each folder uses only the folders
// below it, no header reaches itself through others, and what belongs to one system (Qt,
// windows.h, the headers marked "Windows only." or "POSIX only.") is included only where
// that system is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kelvex {
namespace {

namespace fs = std::filesystem;

// Every path the tests use is taken relative to this folder, so map keys and resolved includes
// look like "engine/scan/Walk.h".
const fs::path kSource = fs::path(KELVEX_SOURCE_DIR) / "src";

// Each floor and the floors it may include, itself among them.
const std::map<std::string, std::set<std::string>> kFloors = {
    {"platform", {"platform"}},
    {"engine", {"engine", "platform"}},
    {"settings", {"settings", "platform"}},
    {"app", {"app", "engine", "platform"}},
    {"dialogs", {"dialogs", "app", "settings", "engine", "platform"}},
    {"qt", {"qt", "dialogs", "app", "settings", "engine", "platform"}},
    {"win", {"win", "dialogs", "app", "settings", "engine", "platform"}},
    {"main", {"main", "qt", "win", "dialogs", "app", "settings", "engine", "platform"}},
};

// Both means the file is built on either system, or a header carries no marker.
enum class System { Both, Windows, Posix };

// Gives the words the third test compares as strings, so a failure prints "both", "Windows" or
// "POSIX" rather than a number.
const char* Name(System system) {
    return system == System::Windows ? "Windows" : system == System::Posix ? "POSIX" : "both";
}

// One per .h or .cpp under src/; `floor` is the first folder of its path, e.g. "engine" for
// "engine/scan/Walk.cpp".
struct SourceFile {
    std::string floor;
    System system = System::Both;     // where the file is built
    System marked = System::Both;     // a header's "Windows only." / "POSIX only."
    std::vector<std::string> quoted;  // "..." includes, as paths under src/
    std::vector<std::string> angled;  // <...> includes
};

// generic_string keeps forward slashes on Windows too, so the prefixes "win/" and "qt/" and the
// include paths compare alike.
std::string Relative(const fs::path& path) { return fs::relative(path, kSource).generic_string(); }

// The Windows checks run first, so a file under win/ whose stem ends in "_posix" still counts as
// Windows; e.g. "platform/trash/Trash_posix.cpp" gives Posix.
System BuiltOn(const std::string& path) {
    const std::string name = fs::path(path).stem().string();
    if (name.ends_with("_win") || path.starts_with("win/") || name == "main_win") {
        return System::Windows;
    }
    if (name.ends_with("_posix") || path.starts_with("qt/") || name == "main_posix") {
        return System::Posix;
    }
    return System::Both;
}

std::map<std::string, SourceFile> ReadSources() {
    // Group 1 is the opening delimiter and group 2 the name, e.g. `# include "engine/Scan.h"`
    // gives `"` and `engine/Scan.h`; blanks around # and include are allowed.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::map<std::string, SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        const std::string path = Relative(entry.path());
        SourceFile file;
        file.floor = path.substr(0, path.find('/'));
        file.system = BuiltOn(path);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // The marker counts only at the start of one of the first five lines; if both appear,
            // the later line wins.
            if (number <= 5 && line.starts_with("// Windows only")) file.marked = System::Windows;
            if (number <= 5 && line.starts_with("// POSIX only")) file.marked = System::Posix;
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            if (match[1] == "<") {
                file.angled.push_back(match[2]);
                continue;
            }
            // Relative to the file's own folder first, as the compiler looks.
            const fs::path besides = entry.path().parent_path() / match[2].str();
            file.quoted.push_back(fs::exists(besides) ? Relative(besides) : match[2].str());
        }
        // A marker overrides what the path says, so a marked header in a shared folder counts as
        // built only on its system.
        if (file.marked != System::Both) file.system = file.marked;
        files.emplace(path, std::move(file));
    }
    return files;
}

TEST(IncludeRules, EachFloorIncludesOnlyTheFloorsBelowIt) {
    const auto files = ReadSources();
    // An empty or wrong tree would let every check below pass with nothing to check.
    ASSERT_GT(files.size(), 100u) << kSource;
    for (const auto& [path, file] : files) {
        ASSERT_TRUE(kFloors.contains(file.floor)) << path << ": a folder with no floor";
        for (const std::string& included : file.quoted) {
            // Names matching no source file, resolved or as written, are skipped here and in the
            // other tests.
            if (!files.contains(included)) continue;  // made by the build (resources)
            const std::string floor = included.substr(0, included.find('/'));
            EXPECT_TRUE(kFloors.at(file.floor).contains(floor)) << path << " includes " << included;
        }
    }
}

TEST(IncludeRules, NoHeaderReachesItselfThroughOthers) {
    const auto files = ReadSources();
    // OnPath marks the chain now being followed, and reaching one of those again is a cycle; Done
    // files are never entered twice. A new map entry starts as Unseen, the first enumerator.
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        marks[name] = Mark::OnPath;
        path.push_back(name);
        for (const std::string& included : files.at(name).quoted) {
            if (!files.contains(included)) continue;
            if (marks[included] == Mark::OnPath) {
                std::string circle;
                // The whole chain is printed, which may begin before the file where the cycle
                // closes.
                for (const std::string& step : path) circle += step + " -> ";
                ADD_FAILURE() << "a circle: " << circle << included;
            } else if (marks[included] == Mark::Unseen) {
                visit(included);
            }
        }
        path.pop_back();
        marks[name] = Mark::Done;
    };
    // Every file, .cpp included, is a starting point, so parts no other file includes are searched
    // too.
    for (const auto& [name, file] : files) {
        if (marks[name] == Mark::Unseen) visit(name);
    }
}

TEST(IncludeRules, WhatBelongsToOneSystemIsIncludedOnlyWhereItIsBuilt) {
    const auto files = ReadSources();
    for (const auto& [path, file] : files) {
        for (const std::string& included : file.quoted) {
            const auto found = files.find(included);
            if (found == files.end() || found->second.marked == System::Both) continue;
            // A file built on both systems that includes a marked header fails, because "both"
            // never equals "Windows" or "POSIX".
            EXPECT_STREQ(Name(file.system), Name(found->second.marked))
                << path << " includes " << included << ", which is for one system only";
        }
        for (const std::string& header : file.angled) {
            if (header == "windows.h") {
                EXPECT_STREQ(Name(file.system), "Windows") << path << " includes windows.h";
            }
            // Any angled name starting with Q counts as Qt, e.g. <QString> or <QtWidgets/QDialog>.
            if (header.starts_with("Q")) {
                EXPECT_EQ(file.floor, "qt") << path << " includes Qt's " << header;
            }
        }
    }
}

}  // namespace
}  // namespace kelvex
