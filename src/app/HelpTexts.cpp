#include "app/HelpTexts.h"

#include <algorithm>
#include <vector>

#include "app/CommandTable.h"
#include "app/ProgramTexts.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

// The widths of the usage text's optional switches in its syntax lines, and of a switch in
// its list of switches.
constexpr std::size_t kOptionalColumn = 16;
constexpr std::size_t kSwitchColumn = 16;

// The usage text's columns are tab-separated: a column `width` wide (a multiple of 8) holds
// `text` and the tabs that take the next column to its tab stop.
std::string TabColumn(const std::string& text, std::size_t width) {
    const std::size_t tabs = text.size() < width ? (width - text.size() + 7) / 8 : 1;
    return text + std::string(tabs, '\t');
}

// --help's columns are padded with blanks, at least one.
std::string BlankColumn(const std::string& text, std::size_t width) {
    return text + std::string(text.size() < width ? width - text.size() : 1, ' ');
}

template <typename Strings>
std::string Joined(const Strings& parts, std::string_view between) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += between;
        text += part;
    }
    return text;
}

// "/R /G /L /T": the switches as `form` names them.
std::string Forms(const std::vector<SwitchRow>& rows, std::string (*form)(const SwitchRow&)) {
    std::vector<std::string> forms;
    for (const SwitchRow& row : rows) forms.push_back(form(row));
    return Joined(forms, " ");
}

// The usage text's syntax line of `command`, "\tKelvex\t\tpurge\t\t/N:num /D:num\t\t/R /G\t\t
// directory", with every optional switch of the command in its optional column; the
// directory keeps its tab stop.
void ShowOptionalSwitches(std::string& text, const CommandRow& command) {
    const std::size_t line = text.find("\tKelvex\t\t" + std::string(command.name) + "\t\t");
    if (line == std::string::npos) return;
    const std::size_t directory = text.find("\tdirectory\n", line) + 1;
    const std::size_t columnEnd = text.find_last_not_of('\t', directory - 1) + 1;
    const std::size_t column = text.rfind('\t', columnEnd - 1) + 1;
    text.replace(column, directory - column,
                 TabColumn(Forms(SwitchesNamed(command.optional), UsageForm), kOptionalColumn));
}

// Where the usage text's list of switches ends for those that take no value: the added
// switches, which take none, join them there.
std::size_t EndOfSwitchesWithoutValue(const std::string& text) {
    std::size_t end = 0;
    for (const SwitchRow& row : Switches()) {
        if (!row.inUsageText || row.value != SwitchValue::None) continue;
        const std::size_t line = text.find("\n\t" + UsageForm(row) + "\t");
        if (line != std::string::npos) end = std::max(end, text.find('\n', line + 1) + 1);
    }
    return end;
}

// "  purge    keep the newest versions ...": a line for each command of --help.
std::string CommandList() {
    constexpr std::size_t kWhatColumn = 11;
    std::string lines;
    for (const CommandRow& command : Commands()) {
        lines += BlankColumn("  " + std::string(command.name), kWhatColumn) + command.help + "\n";
    }
    return lines;
}

// "  /N:num    number of versions ...": each switch of --help, its further lines indented as
// far as its first.
std::string SwitchList() {
    constexpr std::size_t kWhatColumn = 12;
    std::string lines;
    for (const SwitchRow& row : Switches()) {
        std::string what = row.help;
        for (std::size_t at = what.find('\n'); at != std::string::npos; at = what.find('\n', at)) {
            what.insert(++at, kWhatColumn, ' ');
        }
        lines += BlankColumn("  " + HelpForm(row), kWhatColumn) + what + "\n";
    }
    return lines;
}

}  // namespace

std::string AddedSwitchesText() {
    std::string text = "\n";
    for (const SwitchRow& row : Switches()) {
        if (row.usageLine == nullptr) continue;
        text += "\t" + TabColumn(UsageForm(row), kSwitchColumn) + row.usageLine + "\n";
    }
    return text;
}

std::string UsageBoxText(std::string_view reason) {
    std::string text;
    if (!reason.empty()) text = std::string(reason) + "\n\n";
    return text + UsageText() + AddedSwitchesText();
}

std::string HelpText() { return kWords.windowsHelp ? WindowsHelpText() : LinuxHelpText(); }

std::string WindowsHelpText() {
    // The lone carriage return after "Usage:" belongs to the message box, not to a console.
    std::string text = UsageText();
    text.erase(text.find('\r'), 1);
    for (const CommandRow& command : Commands()) ShowOptionalSwitches(text, command);
    text.insert(EndOfSwitchesWithoutValue(text), AddedSwitchesText().substr(1));
    text += "\n";
    for (const OptionRow& option : Options()) {
        if (option.usageLine == nullptr) continue;
        text += "\tKelvex\t" + std::string(Words(option.names).front()) + "\t" + option.usageLine +
                "\n";
    }
    return text;
}

const std::string& LinuxSynopsisText() {
    constexpr std::size_t kWhatColumn = 43;
    static const std::string text = [] {
        std::string lines =
            BlankColumn("  kelvex", kWhatColumn) + "open the main window (needs a display)\n";
        for (const CommandRow& command : Commands()) {
            std::string syntax = "  kelvex " + std::string(command.name);
            for (const SwitchRow& row : SwitchesNamed(command.required)) {
                syntax += " " + HelpForm(row);
            }
            const std::vector<SwitchRow> optional = SwitchesNamed(command.optional);
            if (!optional.empty()) syntax += " [" + Forms(optional, HelpForm) + "]";
            lines += BlankColumn(syntax, kWhatColumn) + "DIRECTORY\n";
        }
        for (const OptionRow& option : Options()) {
            lines += BlankColumn("  kelvex " + Joined(Words(option.names), ", "), kWhatColumn) +
                     option.synopsis + "\n";
        }
        return lines;
    }();
    return text;
}

std::string RefusedCommandUsageText() {
    // Windows users know the usage text with its c:\ paths; on Linux it would mislead.
    if (kWords.windowsHelp) return UsageText();
    return "Usage:\n" + LinuxSynopsisText() + "See kelvex --help for what each switch does.\n";
}

const std::string& LinuxHelpText() {
    // The directory goes last; switch letters take either case, the command word is lower case.
    static const std::string text =
        "Usage: kelvex [COMMAND SWITCHES... DIRECTORY]\n"
        "Removes old numbered versions of Pro/ENGINEER files (bracket.prt.1, bracket.prt.2, ...),\n"
        "old trail files and side files from working directories.\n"
        "\n" +
        LinuxSynopsisText() +
        "\n"
        "Commands:\n" +
        CommandList() +
        "\n"
        "Switches:\n" +
        SwitchList() +
        "\n"
        "Folders no command enters, with everything below them:\n"
        "  the trash: your own, and every folder named .Trash, .Trash-NNN, $RECYCLE.BIN,\n"
        "  RECYCLER or System Volume Information; and a folder that holds a file named\n"
        "  .kelvexkeep (a released design, an archive of versions that must stay).\n"
        "  /L names each on a line of its own; a DIRECTORY in one is refused.\n"
        "\n"
        "Examples:\n"
        "  kelvex purge /N:3 /D:0 /R /G ~/work\n"
        "      purge ~/work and its subdirectories except for the last 3 versions, and\n"
        "      print the result\n"
        "  kelvex purge /N:1 /D:2 \"/srv/cad/My Parts\"\n"
        "      keep the last version, and every version of the latest day and 1 day older\n"
        "  kelvex delete /E:txt,tmp /R /L ~/work\n"
        "      list the files with extension txt and tmp in ~/work and below; remove none\n"
        "  kelvex trail /N:1 ~/work\n"
        "      purge all trail.txt.* files except for the last version\n"
        "\n"
        "Exit status:\n"
        "  0         done, or help or the version asked for\n"
        "  1         the command ran, but something stayed: a file it meant to remove, or\n"
        "            a folder it could not read (named on standard error)\n"
        "  2         the command line was refused (the reason first, on standard error), or\n"
        "            no window can open\n"
        "  3         stopped part way: not enough memory\n"
        "  4         standard output could not be written\n"
        "  130, 143  stopped part way by SIGINT (Ctrl-C) or SIGTERM\n"
        "\n"
        "More in the manual page: man kelvex\n";
    return text;
}

}  // namespace kelvex
