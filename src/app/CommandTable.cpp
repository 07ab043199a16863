/*
 * Holds the command line as three constexpr tables, one each for switches, commands and options. A
 * switch's apply function edits the PurgeCommand being built. A command's run handler passes that
 * command's fields to CPurgeEngine. The lookups match letters case-insensitively through
 * UpperCase, match names exactly, and skip rows absent on the asked platform through ExistsOn.
 * Words splits the blank-separated spellings that FindOption and the listings read.
 */
#include "app/CommandTable.h"

#include <algorithm>

#include "engine/CPurgeEngine.h"
#include "platform/text/Atoi.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

// The number after "/N:", which the parser found to be digits.
int NumberOf(const std::string& text) { return ReadIntLikeAtoi(std::string_view(text).substr(3)); }

// One mask for each item of the comma-separated list; an empty item makes none, since "*."
// would take every name that ends in a dot. False when the list holds no item at all.
bool AppendExtensionMasks(const std::string& list, std::vector<std::string>& masks) {
    bool any = false;
    std::size_t start = 0;
    // The loop runs while start <= size, so an empty last item is still reached and skipped. For
    // "txt,,tmp" it pushes "*.txt", skips the empty item at 4, pushes "*.tmp", and stops at start
    // 9. For "" or "," it pushes nothing and returns false.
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

// What each switch does to the command; empty, or why it is refused.

std::string KeepVersions(const std::string& text, PurgeCommand& command) {
    command.hasVersions = true;
    // A count below 1, as in "/N:0", is raised to 1 rather than refused.
    command.versionsToKeep = std::max(NumberOf(text), 1);
    return {};
}

std::string KeepDays(const std::string& text, PurgeCommand& command) {
    const int days = NumberOf(text);
    // The prefix keeps the letter as typed, so "/d:-1" gives "/d: wants a number of 0 or more:
    // /d:-1".
    if (days < 0) return text.substr(0, 2) + ": wants a number of 0 or more: " + text;
    command.hasDays = true;
    command.daysToKeep = days;
    return {};
}

std::string DeleteExtensions(const std::string& text, PurgeCommand& command) {
    // substr(3) drops the "/E:" prefix. Masks from a valid list are appended to those already
    // held, so repeated /E switches add up.
    if (!AppendExtensionMasks(text.substr(3), command.extensionMasks)) {
        return text + ": names no extension";
    }
    command.hasExtensions = true;
    return {};
}

// A switch that turns on a flag of the command: /R, /G, /L, /T.
template <bool PurgeCommand::*flag>
std::string Set(const std::string&, PurgeCommand& command) {
    // Each instantiation sets the one bool member it is given. Nothing ever clears it, so
    // repeating the switch changes nothing.
    command.*flag = true;
    return {};
}

// Lets /1 be accepted and leaves the command as it was.
std::string Nothing(const std::string&, PurgeCommand&) { return {}; }

// The handlers of the commands.

int Purge(CPurgeEngine& engine, const PurgeCommand& command) {
    return engine.PurgeDirectory(command.directory, command.versionsToKeep, command.daysToKeep,
                                 false, "1", command.recursive);
}

int Delete(CPurgeEngine& engine, const PurgeCommand& command) {
    return engine.DeleteByMasks(command.directory, command.extensionMasks, command.recursive);
}

int Trail(CPurgeEngine& engine, const PurgeCommand& command) {
    // Passes neither the recursive flag nor the days, matching trail's row, which offers no /R or
    // /D.
    return engine.PurgeTrailFiles(command.directory, command.versionsToKeep);
}

// The switch rows, in the order the texts show them. FindSwitch returns the first row whose letter
// matches, so each letter should appear once.
constexpr SwitchRow kSwitches[] = {
    {.letter = 'N',
     .value = SwitchValue::Number,
     .inUsageText = true,
     .help = "number of versions to keep (at least 1)",
     .apply = KeepVersions},
    {.letter = 'D',
     .value = SwitchValue::Number,
     .inUsageText = true,
     .help = "number of days to keep, counted from the most recent file;\n"
             "/D:0 skips the days-to-keep check",
     .apply = KeepDays},
    {.letter = 'E',
     .value = SwitchValue::Items,
     .inUsageText = true,
     .help = "comma-separated items, each a wildcard pattern, not a file ending:\n"
             "an item matches the whole name as *.ITEM, letter case included.\n"
             "/E:txt,tmp removes *.txt and *.tmp, but /E:prt.* removes every\n"
             "version of every part (*.prt.*). Run with /L first to see what goes.",
     .apply = DeleteExtensions},
    {.letter = 'R',
     .takesAnyTail = true,
     .inUsageText = true,
     .help = "include subdirectories (purge and delete)",
     .apply = Set<&PurgeCommand::recursive>},
    {.letter = 'G',
     .takesAnyTail = true,
     .inUsageText = true,
     .help = "show the result; without a display, print it on standard output",
     .apply = Set<&PurgeCommand::showResult>},
    {.letter = 'L',
     .help = "list what the command would remove and rename, and remove nothing",
     .usageLine = "List what would be removed, and remove nothing",
     .apply = Set<&PurgeCommand::listOnly>},
    {.letter = 'T',
     .help = "move the files to the trash instead of deleting them",
     .usageLine = kWords.toTrashSwitch,
     .apply = Set<&PurgeCommand::toTrash>},
    {.letter = '1', .takesAnyTail = true, .help = "accepted, and without effect", .apply = Nothing},
};

// CommandOf dereferences its search result, so every RunKind it is asked for must have a row here.
constexpr CommandRow kCommands[] = {
    {.name = "purge",
     .kind = RunKind::Purge,
     .help = "keep the newest versions of every file (bracket.prt.1, .2, ...)",
     .required = "ND",
     .optional = "RGLT",
     .run = Purge},
    {.name = "delete",
     .kind = RunKind::Delete,
     .help = "remove the files that match the items of /E",
     .required = "E",
     .optional = "RGLT",
     .run = Delete},
    {.name = "trail",
     .kind = RunKind::Trail,
     .help = "keep the newest trail files (trail.txt.1, .2, ...), in every folder below",
     .required = "N",
     .optional = "GLT",
     .run = Trail},
};

// Options() returns these rows unfiltered: options carry no systems field and exist on every
// platform.
constexpr OptionRow kOptions[] = {
    {.answer = OptionAnswer::Usage,
     .names = "/?",
     .alsoAccepted = "/H /h",
     .synopsis = "the usage text the Windows program shows"},
    {.answer = OptionAnswer::Help,
     .names = "--help -h",
     .synopsis = "the whole help",
     .usageLine = "Print this text"},
    {.answer = OptionAnswer::Version,
     .names = "--version",
     .synopsis = "the version",
     .usageLine = "Print the version"},
};

bool ExistsOn(OnSystems systems, TargetPlatform system) {
    switch (systems) {
        case OnSystems::Both:
            return true;
        case OnSystems::LinuxOnly:
            return system == TargetPlatform::Linux;
        case OnSystems::WindowsOnly:
            return system == TargetPlatform::Windows;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

template <typename Row, std::size_t size>
std::vector<Row> RowsOn(const Row (&rows)[size], TargetPlatform system) {
    // Copies the rows, keeping the table order.
    std::vector<Row> on;
    for (const Row& row : rows) {
        if (ExistsOn(row.systems, system)) on.push_back(row);
    }
    return on;
}

// ASCII only and independent of locale. Digits pass through unchanged, so '1' still finds its row.
char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// What stands for a switch's value: "num", and for /E "items" in --help, but "extensions"
// in the usage text.
std::string Placeholder(SwitchValue value, bool forUsageText) {
    switch (value) {
        case SwitchValue::None:
            return {};
        case SwitchValue::Number:
            return ":num";
        case SwitchValue::Items:
            return forUsageText ? ":extensions" : ":items";
    }
    return {};
}

}  // namespace

std::vector<SwitchRow> Switches(TargetPlatform system) { return RowsOn(kSwitches, system); }

std::vector<CommandRow> Commands(TargetPlatform system) { return RowsOn(kCommands, system); }

std::span<const OptionRow> Options() { return kOptions; }

std::vector<SwitchRow> SwitchesNamed(std::string_view letters, TargetPlatform system) {
    std::vector<SwitchRow> rows;
    for (const char letter : letters) {
        // A letter with no row on `system` is skipped silently. Rows come back in the order of
        // `letters`, so "RGLT" gives R, G, L, T.
        if (const SwitchRow* row = FindSwitch(letter, system)) rows.push_back(*row);
    }
    return rows;
}

const SwitchRow* FindSwitch(char letter, TargetPlatform system) {
    for (const SwitchRow& row : kSwitches) {
        if (row.letter == UpperCase(letter) && ExistsOn(row.systems, system)) return &row;
    }
    return nullptr;
}

const CommandRow* FindCommand(std::string_view name, TargetPlatform system) {
    for (const CommandRow& row : kCommands) {
        // The compare is exact and case-sensitive, so "Purge" finds nothing.
        if (row.name == name && ExistsOn(row.systems, system)) return &row;
    }
    return nullptr;
}

const OptionRow* FindOption(std::string_view spelling) {
    for (const OptionRow& row : kOptions) {
        // Matches whole words only, from the shown spellings and then the accepted ones. For
        // example, "/H" finds the usage row through alsoAccepted.
        for (const std::string_view list : {row.names, row.alsoAccepted}) {
            const std::vector<std::string_view> words = Words(list);
            if (std::find(words.begin(), words.end(), spelling) != words.end()) return &row;
        }
    }
    return nullptr;
}

const CommandRow& CommandOf(RunKind kind) {
    return *std::find_if(std::begin(kCommands), std::end(kCommands),
                         [kind](const CommandRow& row) { return row.kind == kind; });
}

std::string HelpForm(const SwitchRow& row) {
    // For example, the E row gives "/E:items" here and "/E:extensions" in UsageForm; a switch with
    // no value gives only "/R".
    return "/" + std::string(1, row.letter) + Placeholder(row.value, false);
}

std::string UsageForm(const SwitchRow& row) {
    return "/" + std::string(1, row.letter) + Placeholder(row.value, true);
}

std::vector<std::string_view> Words(std::string_view list) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Blank runs and leading or trailing blanks make no empty words, so "--help -h" gives two
    // words and "" gives none.
    while (start < list.size()) {
        std::size_t blank = list.find(' ', start);
        if (blank == std::string_view::npos) blank = list.size();
        if (blank > start) words.push_back(list.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

}  // namespace kelvex
