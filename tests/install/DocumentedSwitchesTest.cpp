// The manual page, the README and the Windows README.txt name the commands and switches of
// the program's table: each command's syntax line with its switches, each switch in their
// list with its value, and nothing the table lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/CommandTable.h"

namespace kelvex {
namespace {

// What a document says of the command line: the lines that begin with the program's name
// (syntax lines such as "kelvex purge /N:num /D:num [/R] [/G] [/L] [/T] directory", options
// such as "kelvex /?", examples), and the entries of its list of switches and options
// ("/N:num", "/?").
struct Documented {
    std::vector<std::string> programLines;
    std::vector<std::string> listed;
};

std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(std::string(KELVEX_SOURCE_DIR) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines from the one that is `first` to the one before the next that begins with `next`.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& next) {
    auto begin = std::find(lines.begin(), lines.end(), first);
    EXPECT_NE(begin, lines.end()) << first;
    if (begin == lines.end()) return {};
    auto end = std::find_if(begin + 1, lines.end(),
                            [&next](const std::string& line) { return line.starts_with(next); });
    return {begin, end};
}

// The parts of `text` between any of the `separators`.
std::vector<std::string> Split(const std::string& text, const std::string& separators = " ") {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + separators[0]) {
        if (separators.find(c) == std::string::npos) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The text a roff request such as `.BI /N: num` or `.RB [ /R ]` sets: the arguments one
// after the other, with blanks only between those of `.B` and `.I`.
std::string RoffText(const std::string& line) {
    std::vector<std::string> arguments;
    bool quoted = false;
    std::string argument;
    bool any = false;
    for (std::size_t i = line.find(' '); i != std::string::npos && i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) arguments.push_back(argument);
            argument.clear();
            any = false;
        } else {
            argument += c;
            any = true;
        }
    }
    if (any) arguments.push_back(argument);
    const std::string request = line.substr(0, line.find(' '));
    const std::string between = request == ".B" || request == ".I" ? " " : "";
    std::string text;
    for (const std::string& part : arguments) text += (text.empty() ? "" : between) + part;
    for (const auto& [escape, meaning] :
         {std::pair<std::string, std::string>{"\\-", "-"}, {"\\&", ""}, {"\\c", ""}}) {
        for (std::size_t at; (at = text.find(escape)) != std::string::npos;) {
            text.replace(at, escape.size(), meaning);
        }
    }
    return text;
}

Documented ManualPage() {
    Documented manual;
    const std::vector<std::string> lines = Lines("packaging/kelvex.1");
    // Each synopsis from .SY to .YS, one line.
    std::string synopsis;
    for (const std::string& line : Section(lines, ".SH SYNOPSIS", ".SH")) {
        if (line.starts_with(".SY")) {
            synopsis = RoffText(line);
        } else if (line == ".YS") {
            manual.programLines.push_back(synopsis);
        } else if (line.starts_with(".")) {
            synopsis += " " + RoffText(line);
        }
    }
    // Each tag of the list, the line after .TP: "/?, /H, /h".
    const std::vector<std::string> options = Section(lines, ".SH OPTIONS", ".SH");
    for (std::size_t i = 1; i < options.size(); ++i) {
        if (options[i - 1] != ".TP") continue;
        for (const std::string& entry : Split(RoffText(options[i]), ", ")) {
            manual.listed.push_back(entry);
        }
    }
    return manual;
}

Documented Readme() {
    Documented readme;
    for (const std::string& line : Section(Lines("README.md"), "## Commands", "## ")) {
        if (line.starts_with("kelvex")) readme.programLines.push_back(line);
        if (line.starts_with("| `/")) {
            readme.listed.push_back(line.substr(3, line.find('`', 3) - 3));
        }
    }
    return readme;
}

Documented WindowsReadme() {
    Documented readme;
    for (const std::string& line :
         Section(Lines("packaging/windows/README.txt"), "The command line", "Settings")) {
        if (line.starts_with("    kelvex.exe")) readme.programLines.push_back(line.substr(4));
        if (line.starts_with("    /")) readme.listed.push_back(Split(line).front());
    }
    return readme;
}

// Whether the texts of `system` show the switch: --help on Linux; the usage text, or a line
// after it, on Windows.
bool Shown(const SwitchRow& row, TargetPlatform system) {
    if (system == TargetPlatform::Linux) return row.help != nullptr;
    return row.inUsageText || row.usageLine != nullptr;
}

// "purge /N:num /D:num [/R] [/G] [/L] [/T] directory", as the usage text names the switches.
std::vector<std::string> SyntaxOf(const CommandRow& command, TargetPlatform system) {
    std::vector<std::string> words{command.name};
    for (const SwitchRow& row : SwitchesNamed(command.required, system)) {
        words.push_back(UsageForm(row));
    }
    for (const SwitchRow& row : SwitchesNamed(command.optional, system)) {
        words.push_back("[" + UsageForm(row) + "]");
    }
    words.push_back("directory");
    return words;
}

void ExpectTheTable(const Documented& document, TargetPlatform system) {
    ASSERT_FALSE(document.programLines.empty());
    ASSERT_FALSE(document.listed.empty());
    // Each command's syntax line; anything else on a line of the program is an option.
    std::set<std::string> commands;
    for (const std::string& line : document.programLines) {
        const std::vector<std::string> words = Split(line);
        if (words.size() > 1) {
            if (const CommandRow* command = FindCommand(words[1], system)) {
                std::vector<std::string> syntax(words.begin() + 1, words.end());
                const auto directory = std::find(syntax.begin(), syntax.end(), "directory");
                if (directory == syntax.end()) {  // an example: "kelvex.exe purge /N:3 ..."
                    for (const std::string& word : syntax) {
                        if (word.starts_with('/')) {
                            EXPECT_NE(FindSwitch(word[1], system), nullptr)
                                << word << " in " << line;
                        }
                    }
                    continue;
                }
                syntax.erase(directory + 1, syntax.end());
                EXPECT_EQ(syntax, SyntaxOf(*command, system)) << line;
                commands.insert(command->name);
                continue;
            }
        }
        for (const std::string& word : Split(line, " {|},")) {
            if (word.starts_with('-') || word.starts_with('/')) {
                EXPECT_NE(FindOption(word), nullptr)
                    << "no such option: " << word << " in " << line;
            }
        }
    }
    for (const CommandRow& command : Commands(system)) {
        EXPECT_TRUE(commands.contains(command.name)) << "no syntax line: " << command.name;
    }

    // The list: every switch shown on the system, with its value, once; options besides.
    std::set<char> letters;
    for (const std::string& entry : document.listed) {
        if (FindOption(entry) != nullptr) continue;
        const SwitchRow* row = entry.size() >= 2 ? FindSwitch(entry[1], system) : nullptr;
        if (row == nullptr || !Shown(*row, system)) {
            ADD_FAILURE() << "not in the table: " << entry;
            continue;
        }
        EXPECT_TRUE(entry == HelpForm(*row) || entry == UsageForm(*row))
            << entry << ", not " << HelpForm(*row) << " or " << UsageForm(*row);
        EXPECT_TRUE(letters.insert(row->letter).second) << "listed twice: " << entry;
    }
    for (const SwitchRow& row : Switches(system)) {
        if (Shown(row, system)) {
            EXPECT_TRUE(letters.contains(row.letter)) << "not listed: " << row.letter;
        }
    }
}

TEST(DocumentedSwitches, TheManualPageNamesTheLinuxTable) {
    ExpectTheTable(ManualPage(), TargetPlatform::Linux);
}

TEST(DocumentedSwitches, TheReadmeNamesTheLinuxTable) { ExpectTheTable(Readme(), TargetPlatform::Linux); }

TEST(DocumentedSwitches, TheWindowsReadmeNamesTheWindowsTable) {
    ExpectTheTable(WindowsReadme(), TargetPlatform::Windows);
}

}  // namespace
}  // namespace kelvex
