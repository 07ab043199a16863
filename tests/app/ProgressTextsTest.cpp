/*
 * Tests the texts that show a run's progress: ElideMiddle cuts a text to a character budget,
 * TerminalProgressLine fits one line to a terminal width, ProgressFolderText names the folder
 * below the top, and ProgressFiguresText with ProgressPermille turn ProgressFigures into words and
 * a bar position. EffectOf reads an engine's options to decide whether a run removes, moves to
 * trash or only lists, and that effect picks the wording. The last tests drive CPurgeApp with a
 * watcher that requests a stop before any work and with an output stream already failed, checking
 * the statuses ReportToConsole returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "app/ProgramTexts.h"
#include "app/ProgressTexts.h"
#include "engine/CPurgeEngine.h"
#include "platform/files/PathSeparators.h"
#include "platform/text/PlatformWords.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(ElideMiddle, KeepsBothEndsAndNeverCutsACharacter) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string elided;
    };
    // The ellipsis counts as one character: "abcdef" at 5 leaves 4 to split as 2 and 2; "abcdefg"
    // at 4 leaves 3, and the front takes the odd one, giving ab…g. A max of 1 leaves only the
    // ellipsis, 0 leaves nothing.
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdef", 5,
         "ab\xE2\x80\xA6"
         "ef"},
        {"abcdefg", 4, "ab\xE2\x80\xA6g"},
        {"abcdef", 1, "\xE2\x80\xA6"},
        {"abcdef", 0, ""},
        {"", 3, ""},
        // Two-, three- and four-byte characters count as one each.
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 4, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 3, "\xC3\xA4\xE2\x80\xA6\xC3\x9F"},
        {"a\xF0\x9F\x94\xA9\xF0\x9F\x94\xA9z", 3, "a\xE2\x80\xA6z"},
        // A byte that is no UTF-8 is one character, and stays as it is.
        {"\xFF\xFE\xFD\xFC", 3, "\xFF\xE2\x80\xA6\xFC"},
        // A character cut short at the end is single bytes.
        {"ab\xE2\x80", 4, "ab\xE2\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElideMiddle(c.text, c.max), c.elided) << c.text << " " << c.max;
        // Whatever the input, the result never exceeds the budget counted in characters, not
        // bytes.
        EXPECT_LE(CharacterCount(ElideMiddle(c.text, c.max)), c.max);
    }
}

TEST(TerminalProgressLine, StaysOnOneLineShorterThanTheTerminal) {
    // The figures are folders done, files, bytes freed, folder, total files, total bytes and top;
    // a name of 300 characters with a line feed and an escape sequence tests both width and
    // escaping.
    ProgressFigures figures{1234, 98765, std::nullopt,
                            std::string(300, 'x') + "\n\xC3\xA4/\x1b[2J"};
    for (const int columns : {0, 1, 10, 30, 45, 80, 200, 1000}) {
        const std::string line = TerminalProgressLine(RunKind::Purge, figures, columns);
        // The line must hold fewer characters than the columns; with 0 columns, max(columns, 1)
        // still demands an empty line.
        EXPECT_LT(CharacterCount(line), static_cast<std::size_t>(std::max(columns, 1))) << columns;
        // The line feed and escape of the folder name must never reach the terminal raw.
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    }
    EXPECT_EQ(
        TerminalProgressLine(RunKind::Delete,
                             {2, 5, std::nullopt, "sub", std::nullopt, std::nullopt, "work"}, 80),
        "Deleted 5 files, 2 folders done: work/sub");
    // 3 * 1024 * 1024 / 2 is 1572864 bytes, shown as 1.5 MiB; an empty folder leaves only the
    // top's name after the colon.
    EXPECT_EQ(TerminalProgressLine(
                  RunKind::Trail,
                  {1, 3, 3 * 1024 * 1024 / 2, "", std::nullopt, std::nullopt, "work"}, 80),
              "Purged 3 trail files, 1 folders done, 1.5 MiB freed: work");
    // 1023.95 KiB and more read as the next unit, never "1024.0 KiB".
    EXPECT_EQ(TerminalProgressLine(RunKind::Purge, {1, 2, 1048525, ""}, 80),
              "Purged 2 files, 1 folders done, 1.0 MiB freed: .");
}

TEST(ProgressFolderText, NamesTheTopFolderByItsOwnNameAsTheFoldersBelowIt) {
    struct Case {
        std::string top;
        std::string folder;
        std::string shown;
    };
    // A named top shows its last name, with any trailing separator or leading ../ dropped; a top
    // with no name of its own, such as /, . or .., shows as given, and an empty top shows as ".".
    std::vector<Case> cases = {
        {"/home/ann/work", "", "work"},
        {"/home/ann/work/", "castings/rev b", "work/castings/rev b"},
        {"work", "sub", "work/sub"},
        {"../work", "", "work"},
        // No name of its own: as it was given.
        {"/", "sub", "/sub"},
        {".", "", "."},
        {"..", "sub", "../sub"},
        {"", "", "."},
        {"", "sub", "./sub"},
    };
    // On Windows a named top still joins its folders with '/', while a drive root keeps its
    // backslash ("C:\sub") and a share shows by its share name.
    if (kPathSeparator == '\\') {
        cases.push_back({"C:\\Users\\ann\\work", "", "work"});
        cases.push_back({"C:\\Users\\ann\\work\\", "sub", "work/sub"});
        cases.push_back({"C:\\", "", "C:\\"});
        cases.push_back({"C:\\", "sub", "C:\\sub"});
        cases.push_back({"\\\\server\\share", "sub", "share/sub"});
    }
    for (const Case& c : cases) {
        ProgressFigures figures;
        figures.top = c.top;
        figures.directory = c.folder;
        EXPECT_EQ(ProgressFolderText(figures), c.shown) << c.top << " " << c.folder;
    }
}

TEST(ProgressFiguresText, SaysWhatBecomesOfTheFilesAndHowFarOfTheTotal) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    struct Case {
        RunKind kind;
        RunEffect effect;
        ProgressFigures figures;
        std::string text;
        std::optional<int> permille;
    };
    const Case cases[] = {
        // A run of its own does not know its total: the texts of the run stay as they are.
        {RunKind::Purge,
         RunEffect::Remove,
         {1, 1, std::nullopt, ""},
         "Purged 1 files, 1 folders done",
         std::nullopt},
        {RunKind::Delete,
         RunEffect::Remove,
         {3, 120, 0, ""},
         "Deleted 120 files, 3 folders done, 0 bytes freed",
         std::nullopt},
        {RunKind::Purge,
         RunEffect::Trash,
         {3, 2, 2048, ""},
         "Purged 2 files, 3 folders done, 2.0 KiB moved to " + std::string(kWords.trash),
         std::nullopt},
        // A confirmed preview knows its total, and the bar goes by the bytes.
        {RunKind::Purge,
         RunEffect::Remove,
         {0, 12, 3 * kMiB / 2, "", 340, 6 * kMiB},
         "Purged 12 of 340 files, 1.5 MiB of 6.0 MiB freed",
         250},
        {RunKind::Delete,
         RunEffect::Remove,
         {0, 0, 0, "", 1, 1},
         "Deleted 0 of 1 file, 0 bytes of 1 byte freed",
         0},
        {RunKind::Delete,
         RunEffect::Trash,
         {0, 1, 1, "", 1, 1},
         "Moved 1 of 1 file to " + std::string(kWords.trash) + ", 1 byte of 1 byte",
         1000},
        {RunKind::Trail,
         RunEffect::Trash,
         {0, 2, 10, "", 4, 40},
         "Moved 2 of 4 trail files to " + std::string(kWords.trash) + ", 10 bytes of 40 bytes",
         250},
        // Files of no size: the bar goes by the files.
        {RunKind::Purge,
         RunEffect::Remove,
         {0, 1, 0, "", 4, 0},
         "Purged 1 of 4 files, 0 bytes of 0 bytes freed",
         250},
        {RunKind::Purge,
         RunEffect::Remove,
         {0, 0, std::nullopt, "", 0, std::nullopt},
         "Purged 0 of 0 files",
         1000},
        // A file grown since the preview never takes the bar past its end.
        {RunKind::Purge,
         RunEffect::Remove,
         {0, 2, 50, "", 2, 40},
         "Purged 2 of 2 files, 50 bytes of 40 bytes freed",
         1000},
        // A preview being made counts what it found.
        {RunKind::Purge,
         RunEffect::List,
         {1, 1, 5, "sub"},
         "1 folder read, 1 file found",
         std::nullopt},
        {RunKind::Delete,
         RunEffect::List,
         {12, 340, 5, ""},
         "12 folders read, 340 files found",
         std::nullopt},
        {RunKind::Trail,
         RunEffect::List,
         {0, 2, 5, ""},
         "0 folders read, 2 trail files found",
         std::nullopt},
    };
    for (const Case& c : cases) {
        // A Remove or Trash run without totals keeps "1 files, 1 folders", while a total of 1 and
        // a List preview use the singular.
        EXPECT_EQ(ProgressFiguresText(c.kind, c.figures, c.effect), c.text);
        // With a byte total above zero the bar goes by bytes, 1.5 of 6 MiB giving 250; with a zero
        // byte total it goes by files, 1 of 4 giving 250; 0 of 0 counts as done at 1000, and 50 of
        // 40 bytes is held at 1000. Without totals there is no bar.
        EXPECT_EQ(ProgressPermille(c.figures), c.permille) << c.text;
    }
}

TEST(EffectOf, APreviewListsAndTheTrashTakes) {
    CPurgeEngine engine;
    EXPECT_EQ(EffectOf(engine), RunEffect::Remove);
    engine.options.toTrash = true;
    EXPECT_EQ(EffectOf(engine), RunEffect::Trash);
    Plan plan;
    // toTrash is still set, so a preview plan outranks the trash.
    engine.options.preview = &plan;
    EXPECT_EQ(EffectOf(engine), RunEffect::List);
}

// Starts every run with the stop already requested, as a signal before the first file would.
class StoppingWatcher final : public IRunWatcher {
public:
    // The stop is requested before the engine gets its pointer and before work runs, so the run
    // sees it from its very start.
    void Watch(RunKind, CPurgeEngine& engine, const std::function<void()>& work) override {
        m_stop.Request();
        engine.options.stopRequest = &m_stop;
        work();
    }

private:
    // The engine's options point at m_stop while work runs; as a member it lives as long as the
    // watcher.
    StopRequest m_stop;
};

TEST(ConsoleOutcome, AStoppedRunSaysSoAndHowFarItGot) {
    testing::TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "b.bom"});
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    // Without /G a stopped run prints nothing on standard output; with /G it prints the stopped
    // text of its kind with 0 files.
    const Case cases[] = {
        {{"purge", "/N:1", "/D:0", tree.Root()}, ""},
        {{"purge", "/N:1", "/D:0", "/G", tree.Root()}, PurgeStoppedText(0) + "\n"},
        {{"delete", "/E:bom", "/G", tree.Root()}, DeleteStoppedText(0) + "\n"},
        {{"trail", "/N:1", "/G", tree.Root()}, TrailStoppedText(0) + "\n"},
    };
    for (const Case& c : cases) {
        StoppingWatcher watcher;
        const CPurgeApp app(c.arguments, SystemFileSystem(), &watcher);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ReportToConsole(app.Command(), app.Outcome(), out, err), kExitInterrupted);
        EXPECT_EQ(out.str(), c.out);
        // Standard error holds only the stop notice, whatever the command.
        EXPECT_EQ(err.str(), StoppedOnSignalText() + "\n");
    }
    // All three files remain: none of the stopped runs removed anything.
    EXPECT_EQ(tree.Entries().size(), 3u);
}

TEST(ConsoleOutcome, AnOutputThatCannotBeWrittenEndsWithItsOwnStatus) {
    testing::TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2"});
    // /L writes the listing and /G the result text, both to standard output, so both must hit the
    // failed stream.
    for (const char* listOrResult : {"/L", "/G"}) {
        const CPurgeApp app({"purge", "/N:1", "/D:0", listOrResult, tree.Root()});
        std::ostringstream out;
        out.setstate(std::ios::badbit);  // what a closed pipe leaves
        std::ostringstream err;
        EXPECT_EQ(ReportToConsole(app.Command(), app.Outcome(), out, err), kExitOutputFailed);
        // Only the output-failed text goes to standard error, which still works.
        EXPECT_EQ(err.str(), OutputFailedText() + "\n");
    }
}

TEST(ProgramTexts, StoppedReports) {
    EXPECT_EQ(PurgeStoppedText(1234),
              "Purge stopped.\nResult: purged 1234 files before it was stopped.");
    // Zero takes the plural: "deleted 0 files".
    EXPECT_EQ(DeleteStoppedText(0),
              "Delete stopped.\nResult: deleted 0 files before it was stopped.");
    EXPECT_EQ(TrailStoppedText(3),
              "TrailPurge stopped.\nResult: purged 3 trailfiles before it was stopped.");
}

}  // namespace
}  // namespace kelvex
