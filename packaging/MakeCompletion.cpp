// Makes the bash completion from its template: each @NAME@ becomes a word list of the
// program's table of commands, options and switches.
// Usage: kelvex_make_completion TEMPLATE OUTPUT
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandTable.h"

namespace {

using namespace kelvex;

// The option names that begin with `start`, blank-separated; each in single quotes when
// `quoted` ("/?" would be a pattern for bash).
std::string OptionNames(char start, bool quoted) {
    std::string names;
    for (const OptionRow& option : Options()) {
        for (const std::string_view name : Words(option.names)) {
            if (name.front() != start) continue;
            const std::string word = quoted ? "'" + std::string(name) + "'" : std::string(name);
            names += (names.empty() ? "" : " ") + word;
        }
    }
    return names;
}

std::string CommandNames() {
    std::string names;
    for (const CommandRow& command : Commands()) {
        names += (names.empty() ? "" : " ") + std::string(command.name);
    }
    return names;
}

// "NnDdEe": the letters of the switches that take a value, in both cases.
std::string ValueLetters() {
    std::string letters;
    for (const SwitchRow& row : Switches()) {
        if (row.value == SwitchValue::None) continue;
        letters += row.letter;
        letters += static_cast<char>(std::tolower(static_cast<unsigned char>(row.letter)));
    }
    return letters;
}

// "        purge) switches=(/N: /D: /R /G /L /T) ;;": what the completion offers after each
// command, a colon after the switches that take a value.
std::string SwitchesOfEachCommand() {
    std::string lines;
    for (const CommandRow& command : Commands()) {
        std::string words;
        for (const std::string_view letters : {command.required, command.optional}) {
            for (const SwitchRow& row : SwitchesNamed(letters)) {
                words += (words.empty() ? "/" : " /") + std::string(1, row.letter) +
                         (row.value == SwitchValue::None ? "" : ":");
            }
        }
        lines += (lines.empty() ? "" : "\n") + std::string("        ") + command.name +
                 ") switches=(" + words + ") ;;";
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kelvex_make_completion TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "kelvex_make_completion: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    const std::pair<std::string, std::string> lists[] = {
        {"@DASH_OPTIONS@", OptionNames('-', false)},
        {"@SLASH_OPTIONS@", OptionNames('/', true)},
        {"@COMMANDS@", CommandNames()},
        {"@SWITCHES_OF_EACH_COMMAND@", SwitchesOfEachCommand()},
        {"@VALUE_LETTERS@", ValueLetters()},
    };
    for (const auto& [name, words] : lists) {
        const std::size_t at = text.find(name);
        if (at == std::string::npos) {
            std::cerr << argv[1] << ": no " << name << "\n";
            return 1;
        }
        text.replace(at, name.size(), words);
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "kelvex_make_completion: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
