// The Windows --help text: the usage text a console reads, with /L and /T where the other
// switches are; the usage box keeps the usage text as it is. The Linux --help's lists of
// commands and switches.
#include "app/HelpTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ProgramTexts.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

// `line` as a console shows it, with tab stops every 8 columns.
std::string Expanded(const std::string& line) {
    // Each tab adds spaces up to the next multiple of 8. For example, "ab\tc" becomes "ab", then
    // six spaces, then "c", which lands in column 8.
    std::string shown;
    for (const char c : line) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        // A do-while loop is used so that a tab already at column 0 or 8 still moves a full stop
        // of 8 columns, instead of adding nothing.
        do shown += ' ';
        while (shown.size() % 8 != 0);
    }
    return shown;
}

// The first line of `text` that holds `part`.
std::string LineWith(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    // A visible marker is returned instead of an empty string, so a missing part shows up in the
    // failure message and no comparison can pass by accident.
    if (at == std::string::npos) return "(no " + part + ")";
    const std::size_t start = text.rfind('\n', at) + 1;  // npos + 1 is the first line
    // For the last line, find returns npos and substr clamps the length, so the rest of the text
    // is taken.
    return text.substr(start, text.find('\n', at) - start);
}

TEST(WindowsHelpText, IsTheUsageTextWithoutTheLoneCarriageReturn) {
    const std::string help = WindowsHelpText();
    // The Windows help contains no carriage return at all, while the usage text begins with
    // "Usage:\n\r\n" (checked two lines down).
    EXPECT_EQ(help.find('\r'), std::string::npos);
    EXPECT_TRUE(help.starts_with("Usage:\n\n\tKelvex\t\tDisplay Graphical User Interface\n"));
    // The usage box and /? keep the usage text byte for byte, carriage return included.
    EXPECT_TRUE(UsageText().starts_with("Usage:\n\r\n"));
    // With an empty argument, the box shows the usage text unchanged, followed by the added switch
    // lines.
    EXPECT_EQ(UsageBoxText(""), UsageText() + AddedSwitchesText());
}

TEST(WindowsHelpText, NamesListAndTrashInTheSyntaxLinesKeepingTheirColumns) {
    const std::string help = WindowsHelpText();
    struct Case {
        const char* command;
        const char* usage;  // the switches of the usage text's line
        const char* help;
    };
    for (const Case& c :
         {Case{"purge", "/R /G", "/R /G /L /T"}, Case{"delete", "/R /G", "/R /G /L /T"},
          Case{"trail", "/G", "/G /L /T"}}) {
        // Tabs on both sides of the word make only the syntax line match, not prose that happens
        // to mention the command.
        const std::string command = std::string("\t") + c.command + "\t";
        const std::string before = Expanded(LineWith(UsageText(), command));
        const std::string line = Expanded(LineWith(help, command));
        // `at` is the column where the usage line's switches begin once tabs are expanded. The
        // help line must be identical before that column and start its longer switch list there.
        // Its "directory" must also stay in the same column, so the tabs after the switches have
        // to absorb the added " /L /T".
        const std::size_t at = before.find(c.usage);
        ASSERT_NE(at, std::string::npos) << before;
        EXPECT_EQ(line.substr(0, at), before.substr(0, at)) << line;
        EXPECT_EQ(line.find(c.help), at) << line;
        EXPECT_EQ(line.find("directory"), before.find("directory")) << line;
    }
}

TEST(WindowsHelpText, ExplainsListAndTrashAmongTheSwitchesBeforeTheExamples) {
    const std::string help = WindowsHelpText();
    const std::size_t examples = help.find("Examples:");
    // The /G line is the last explained switch of the usage text, so /L and /T must come after it.
    const std::size_t show = help.find("\t/G\t\tShow result dialog\n");
    ASSERT_NE(examples, std::string::npos);
    ASSERT_NE(show, std::string::npos);
    for (const char* line :
         {"\n\t/L\t\tList what would be removed, and remove nothing\n", "\n\t/T\t\t"}) {
        const std::size_t at = help.find(line);
        EXPECT_GT(at, show) << line;
        EXPECT_LT(at, examples) << line;
        // Searching again from at + 1 finds any second copy of the line.
        EXPECT_EQ(help.find(line, at + 1), std::string::npos) << "said twice: " << line;
    }
    EXPECT_TRUE(
        help.ends_with("\n\tKelvex\t--help\tPrint this text\n"
                       "\tKelvex\t--version\tPrint the version\n"));
}

TEST(UsageBoxText, AddsTheSwitchesTheUsageTextLacksInItsColumns) {
    // The added text begins with an empty line and uses the same tab-and-double-tab layout as the
    // usage text's own switch lines.
    EXPECT_EQ(AddedSwitchesText(),
              "\n"
              "\t/L\t\tList what would be removed, and remove nothing\n"
              "\t/T\t\t" +
                  std::string(kWords.toTrashSwitch) + "\n");
}

TEST(LinuxHelpText, ListsEveryCommandAndSwitchInItsColumns) {
    const std::string lists =
        "\n"
        "Commands:\n"
        "  purge    keep the newest versions of every file (bracket.prt.1, .2, ...)\n"
        "  delete   remove the files that match the items of /E\n"
        "  trail    keep the newest trail files (trail.txt.1, .2, ...), in every folder below\n"
        "\n"
        "Switches:\n"
        "  /N:num    number of versions to keep (at least 1)\n"
        "  /D:num    number of days to keep, counted from the most recent file;\n"
        "            /D:0 skips the days-to-keep check\n"
        "  /E:items  comma-separated items, each a wildcard pattern, not a file ending:\n"
        "            an item matches the whole name as *.ITEM, letter case included.\n"
        "            /E:txt,tmp removes *.txt and *.tmp, but /E:prt.* removes every\n"
        "            version of every part (*.prt.*). Run with /L first to see what goes.\n"
        "  /R        include subdirectories (purge and delete)\n"
        "  /G        show the result; without a display, print it on standard output\n"
        "  /L        list what the command would remove and rename, and remove nothing\n"
        "  /T        move the files to the trash instead of deleting them\n"
        "  /1        accepted, and without effect\n"
        "\n"
        "Folders no command enters";
    // The lists must follow the synopsis directly with nothing in between. Using find instead of
    // equality leaves the text before and after free.
    EXPECT_NE(LinuxHelpText().find(LinuxSynopsisText() + lists), std::string::npos);
}

}  // namespace
}  // namespace kelvex
