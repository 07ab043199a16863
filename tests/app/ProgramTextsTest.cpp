/*
 * Checks the fixed texts the program prints and how ReportToConsole sends each outcome to standard
 * output or standard error with an exit status. Cases either build a CPurgeApp from arguments or
 * call ParseCommandLine and RunCommand on a TempTree, sometimes through a FaultInjectingFileSystem
 * that breaks one folder listing and fails one removal. Both streams are then compared word for
 * word. Paths in failure lines are built with Shown, which quotes them as the plan listing does
 * for kUserShell, so the same expectations hold on either system.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "app/HelpTexts.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "platform/text/PlatformWords.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(ProgramTexts, ReportsAndCaption) {
    EXPECT_EQ(ReportCaption(), "Morvik Purge Tool 3.1");
    EXPECT_EQ(PurgeResultText(2), "Purge command completed successfully.\nResult: purged 2 files.");
    EXPECT_EQ(DeleteResultText(0),
              "Delete command completed successfully.\nResult: deleted 0 files.");
    EXPECT_EQ(TrailResultText(8),
              "TrailPurge command completed successfully.\nResult: purged 8 trailfiles.");
    // The %s in the path comes back unchanged, so the path is taken as plain text and never as a
    // format.
    EXPECT_EQ(DirectoryNotFoundText("/a%sb"), "Directory not found or not a directory:\n/a%sb");
}

TEST(ProgramTexts, UsageTextLayout) {
    const std::string& usage = UsageText();
    EXPECT_TRUE(usage.starts_with("Usage:\n\r\n\tKelvex\t\tDisplay Graphical User Interface\n"));
    EXPECT_TRUE(usage.ends_with("\tpurge all trail.txt.* files except for last version\n"));
    EXPECT_NE(usage.find("\n\tKelvex purge /N:1 /D:2 \"D:\\My Documents\"\n"), std::string::npos);
    EXPECT_NE(usage.find("\n\tKelvex purge /N:3 /D:0 /R /G c:\\work\n"), std::string::npos);
    // 33 lines joined by line feeds, the first followed by "\n\r\n", and a final line feed.
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 34);
    // The 33 lines give 32 joining line feeds; the extra one in "\n\r\n" and the final one make
    // 34, and that \r is the only carriage return.
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\r'), 1);
}

// After the reason of a refused command line: on Windows the usage text its users know; on
// Linux the lines of --help that show how each command is written, and where the rest is.
TEST(ProgramTexts, ARefusalIsFollowedByTheUsageOfItsSystem) {
    const std::string text = RefusedCommandUsageText();
    // kWords.windowsHelp picks the branch, so only one of the two expectations is checked on a
    // given build.
    if (kWords.windowsHelp) {
        EXPECT_EQ(text, UsageText());
        return;
    }
    // On Linux the refusal text carries none of the drive-letter paths of the Windows examples.
    EXPECT_EQ(text.find("c:\\"), std::string::npos);
    EXPECT_EQ(text.find("D:\\"), std::string::npos);
    // The synopsis must appear verbatim inside --help, so the two texts cannot drift apart.
    EXPECT_NE(LinuxHelpText().find(LinuxSynopsisText()), std::string::npos);
    EXPECT_EQ(text,
              "Usage:\n" + LinuxSynopsisText() + "See kelvex --help for what each switch does.\n");
}

TEST(ConsoleOutcome, TellsEachOutcomeOnTheRightStreamWithItsStatus) {
    testing::TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2"});
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        int status;
    };
    // A bare /? prints usage on standard output with success; no arguments put usage on standard
    // error with kExitUsage; a refused line gets its reason, the program's prefix and the refusal
    // usage; a run without /G prints nothing, and with /G only the result text and a line feed.
    const Case cases[] = {
        {{"/?"}, UsageText(), "", kExitSuccess},
        {{}, "", UsageText(), kExitUsage},
        {{"purge", tree.Root()},
         "",
         "kelvex: purge wants /N:num\n" + RefusedCommandUsageText(),
         kExitUsage},
        {{"purge", "/N:1", "/D:0", tree.Root()}, "", "", kExitSuccess},
        {{"purge", "/N:1", "/D:0", "/G", tree.Root()}, PurgeResultText(0) + "\n", "", kExitSuccess},
        {{"delete", "/E:bom", "/G", tree.Root()}, DeleteResultText(0) + "\n", "", kExitSuccess},
        {{"trail", "/N:1", "/G", tree.Root()}, TrailResultText(0) + "\n", "", kExitSuccess},
    };
    // The cases share one tree and run in order: the /G purge expects 0 purged files after the
    // plain purge before it.
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // The app is built from the arguments alone; its Command and Outcome are all
        // ReportToConsole turns into text and a status.
        const CPurgeApp app(c.arguments);
        EXPECT_EQ(ReportToConsole(app.Command(), app.Outcome(), out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

// A path of a report: under the command's folder, quoted as the listing quotes it.
std::string Shown(const std::string& top, const std::string& relative) {
    // PathUnder joins the command's folder and the relative path, then QuotedFor quotes the result
    // for kUserShell, matching what the report writes.
    return QuotedFor(kUserShell, PathUnder(top, relative));
}

TEST(ProgramTexts, TheTrashSentenceCountsTheFiles) {
    const std::string trash = kWords.trash;
    // The trash's name comes from kWords, so the sentence differs by platform while the singular
    // at 1 and plural at 3 hold everywhere.
    EXPECT_EQ(WentToTrashText(1), "1 file went to " + trash + ".");
    EXPECT_EQ(WentToTrashText(3), "3 files went to " + trash + ".");
}

// Our own texts count in words: one file, one folder. The fixed results keep "1 files".
TEST(ProgramTexts, OwnTextsSayOneFileOneFolder) {
    // One planned file of 1 byte gives the summary all its singular forms: 1 file, 1 byte, in 1
    // folder.
    Plan plan(1);
    plan[0].name = "a.prt.1";
    plan[0].facts.size = 1;
    const std::pair<std::string, std::string> cases[] = {
        {PurgeStoppedText(1), "Purge stopped.\nResult: purged 1 file before it was stopped."},
        {DeleteStoppedText(1), "Delete stopped.\nResult: deleted 1 file before it was stopped."},
        {TrailStoppedText(1),
         "TrailPurge stopped.\nResult: purged 1 trailfile before it was stopped."},
        {TrailStoppedText(2),
         "TrailPurge stopped.\nResult: purged 2 trailfiles before it was stopped."},
        {OutOfMemoryText(1),
         "Not enough memory: the run stopped after removing 1 file.\nThe folders it had not "
         "reached were left untouched."},
        {PlanSummaryText(plan), "1 file, 1 byte, in 1 folder; nothing was removed."},
        {PurgeResultText(1), "Purge command completed successfully.\nResult: purged 1 files."},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

// After the fixed result, standard error names what did not happen, and the status says
// so; a stop, a lack of memory and a closed output keep their own statuses.
TEST(ConsoleOutcome, NamesWhatStayedAndWhatWasNotReadWithStatusOne) {
    testing::TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2", "ro/c.prt.1", "ro/c.prt.2"});
    testing::FaultInjectingFileSystem fileSystem;
    fileSystem.brokenListing = {"sub"};
    fileSystem.failing = {{"c.prt.1", Failure::ReadOnlyFileSystem}};
    // With /R, a.prt.1 is the only removal that succeeds: c.prt.1 fails as read-only and the
    // broken listing of sub hides b.prt.1, hence "purged 1 files" with one failed file and one
    // unread folder.
    const std::string failures = "1 file could not be removed:\n  " +
                                 Shown(tree.Root(), "ro/c.prt.1") +
                                 "  (read-only file system)\n"
                                 "1 folder could not be read; nothing in it was touched:\n  " +
                                 Shown(tree.Root(), "sub") + "  (system error)\n";
    struct Case {
        const char* name;
        std::function<void(PurgeOutcome&)> change;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        // What stayed is never behind a success text.
        {"as run", [](PurgeOutcome&) {},
         "Purge command completed with errors.\nResult: purged 1 files.\n", failures,
         kExitSomethingStayed},
        {"stopped too: the stop wins", [](PurgeOutcome& outcome) { outcome.stopped = true; },
         PurgeStoppedText(1) + "\n", failures + StoppedOnSignalText() + "\n", kExitInterrupted},
        {"out of memory too", [](PurgeOutcome& outcome) { outcome.outOfMemory = true; }, "",
         OutOfMemoryText(1) + "\n" + failures, kExitOutOfMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PurgeCommand command =
            ParseCommandLine({"purge", "/N:1", "/D:0", "/R", "/G", tree.Root()});
        // Each case runs anew through the fault injector, so every case starts from the same
        // failures.
        PurgeOutcome outcome = RunCommand(command, fileSystem);
        // The flag is changed after the run, so each case shows how the report alone weighs it
        // against the failures.
        c.change(outcome);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ReportToConsole(command, outcome, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
        // a.prt.1 is made again so the next case removes it again and still reports 1 file.
        tree.Files({"a.prt.1"});
    }
}

// More failures than a terminal is shown: the first paths kept, then how many more.
TEST(ConsoleOutcome, ALongListEndsWithHowManyMore) {
    PurgeCommand command;
    command.kind = RunKind::Delete;
    command.directory = "/w";
    PurgeOutcome outcome;
    outcome.commandRan = true;
    outcome.leftovers.filesStayed = static_cast<int>(Leftovers::kPathsKept) + 5;
    outcome.leftovers.files.assign(Leftovers::kPathsKept, Leftover{"x.log", Failure::InUse});
    std::ostringstream out;
    std::ostringstream err;
    // Only commandRan and the leftovers are set, and that is enough for the status that says
    // something stayed.
    EXPECT_EQ(ReportToConsole(command, outcome, out, err), kExitSomethingStayed);
    const std::string line = "\n  " + Shown("/w", "x.log") + "  (in use)";
    // 1005 is kPathsKept plus 5, so kPathsKept is 1000 here; the first two kept paths follow the
    // header line.
    EXPECT_TRUE(err.str().starts_with("1005 files could not be removed:" + line + line));
    EXPECT_TRUE(err.str().ends_with(line + "\n  ... and 5 more\n"));
    const std::string said = err.str();
    // One line feed before each of the 1000 kept paths, one before "... and 5 more" and one after
    // it make 1002.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1002);
}

}  // namespace
}  // namespace kelvex
