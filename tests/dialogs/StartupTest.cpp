/*
 * Checks what start-up shows and returns. The first suite has each report function open one box
 * and compares its caption, text, icon and owner. The second passes InitInstance a command line's
 * decisions and a run's outcome, then compares the exit status and the windows and boxes opened,
 * in order. RecordingStartup plays both the start-up windows and the message sink, so splash,
 * usage, listing, main dialog and boxes all land in one ordered list. Each case's decide function
 * fills a fresh PurgeCommand and PurgeOutcome before InitInstance is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConsoleOutcome.h"
#include "app/LeftoversReport.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/ReportBoxes.h"
#include "dialogs/Startup.h"
#include "platform/text/PlatformWords.h"
#include "support/RecordingMessageSink.h"

namespace kelvex {
namespace {

// A path under the command's folder "/w" as a report shows it (the listing's quoting).
std::string Q(const std::string& relative) {
    // Expected paths are built the same way the report builds them: joined under "/w" and quoted
    // for kUserShell. A name with a space or a line feed is then expected in whatever form that
    // quoting gives it.
    return QuotedFor(kUserShell, PathUnder("/w", relative));
}

// The lines of folders named by one letter each, gone.
std::string GoneFolders(const std::string& letters) {
    // For "ab" this gives two lines, each starting with a line feed and a two-space indent, then
    // the quoted folder and "(no longer there)".
    std::string lines;
    for (const char letter : letters) {
        lines += "\n  " + Q(std::string(1, letter)) + "  (no longer there)";
    }
    return lines;
}

// name becomes the test's name suffix, show drives one report function against the sink, and text
// is the exact box text expected.
struct ReportCase {
    const char* name;
    // A plain function pointer, so each case's show must be a lambda that captures nothing.
    void (*show)(IMessageSink&);
    std::string text;
};

class ReportBoxesTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportBoxesTest, OneUnownedBoxWithTheReportCaptionAndNoIcon) {
    testing::RecordingMessageSink messages;
    GetParam().show(messages);
    // ASSERT rather than EXPECT, since reading messages[0] from an empty list would go past its
    // end.
    ASSERT_EQ(messages.messages.size(), 1u);
    const MessageRequest& box = messages.messages[0];
    EXPECT_EQ(box.caption, "Morvik Purge Tool 3.1");
    EXPECT_EQ(box.text, GetParam().text);
    EXPECT_EQ(box.icon, MessageIcon::None);
    EXPECT_EQ(box.owner, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportBoxesTest,
    ::testing::Values(
        ReportCase{"Purge", [](IMessageSink& m) { ShowPurgeResult(m, 12); },
                   "Purge command completed successfully.\nResult: purged 12 files."},
        ReportCase{"DeleteNone", [](IMessageSink& m) { ShowDeleteResult(m, 0); },
                   "Delete command completed successfully.\nResult: deleted 0 files."},
        ReportCase{"Trail", [](IMessageSink& m) { ShowTrailResult(m, 3); },
                   "TrailPurge command completed successfully.\nResult: purged 3 trailfiles."},
        ReportCase{"ComposedResultWithPercent",
                   [](IMessageSink& m) {
                       // The percent cases check that "%d" and "%s" in a path come out literally
                       // rather than being read as format directives.
                       ShowResultReport(m, PurgeResultText(1) +
                                               "\n\n1 file could not be removed:"
                                               "\n  /w/100%d");
                   },
                   "Purge command completed successfully.\nResult: purged 1 files.\n\n1 file "
                   "could not be removed:\n  /w/100%d"},
        ReportCase{"ErrorWithPercent",
                   [](IMessageSink& m) { ShowError(m, DirectoryNotFoundText("/w/100%d %s")); },
                   "Directory not found or not a directory:\n/w/100%d %s"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Keeps the windows and boxes that start-up opens, in order.
class RecordingStartup final : public IStartupWindows, public IMessageSink {
public:
    std::vector<std::string> shown;

    // The WindowMode case expects kExitSuccess, the same value this returns.
    int RunMainDialog() override {
        shown.push_back("main dialog");
        return kExitSuccess;
    }
    void RunSplash() override { shown.push_back("splash"); }
    void RunUsage(const std::string& reason) override {
        // An empty reason records plain "usage". Any other reason is appended, so Help and
        // Rejected leave different entries.
        shown.push_back(reason.empty() ? "usage" : "usage, first: " + reason);
    }
    void RunListing(const PlanPreview& listing) override {
        // A listing is recorded by its own caption and summary, not as a message box.
        shown.push_back(listing.Caption() + ": " + listing.SummaryText());
    }
    void ShowMessage(const MessageRequest& message) override {
        // The caption and ": " come before the text, which is why kCaption ends with ": ".
        shown.push_back(message.caption + ": " + message.text);
    }
};

struct StartupCase {
    const char* name;
    void (*decide)(PurgeCommand&, PurgeOutcome&);
    std::vector<std::string> shown;
    int exitStatus;
};

class InitInstanceTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(InitInstanceTest, OpensTheWindowsOfTheModeInOrder) {
    // Every flag clear; each case sets what its command line decided and what became of it.
    PurgeCommand command;
    PurgeOutcome outcome;
    GetParam().decide(command, outcome);
    RecordingStartup startup;
    // startup is passed both as the windows and as the message sink, so both kinds of output go
    // into one shown list.
    EXPECT_EQ(InitInstance(command, outcome, startup, startup), GetParam().exitStatus);
    EXPECT_EQ(startup.shown, GetParam().shown);
}

const std::string kCaption = "Morvik Purge Tool 3.1: ";

INSTANTIATE_TEST_SUITE_P(
    Modes, InitInstanceTest,
    ::testing::Values(
        StartupCase{"WindowMode",
                    [](PurgeCommand& a, PurgeOutcome&) { a.guiMode = true; },
                    {"main dialog"},
                    kExitSuccess},
        StartupCase{"Help",
                    [](PurgeCommand& a, PurgeOutcome&) { a.helpRequested = true; },
                    {"usage"},
                    kExitSuccess},
        StartupCase{"Rejected",
                    [](PurgeCommand& a, PurgeOutcome&) { a.rejection = "unknown switch '/X'"; },
                    {"usage, first: unknown switch '/X'"},
                    kExitUsage},
        StartupCase{"CommandWithoutResult",
                    [](PurgeCommand&, PurgeOutcome& o) { o.commandRan = true; },
                    {"splash"},
                    kExitSuccess},
        StartupCase{"PurgeWithResult",
                    [](PurgeCommand& a, PurgeOutcome& o) {
                        // The chained assignment sets both flags true.
                        o.commandRan = a.showResult = true;
                        o.removedCount = 4;
                    },
                    {"splash", kCaption + PurgeResultText(4)},
                    kExitSuccess},
        StartupCase{"DeleteNothingWithResult",
                    [](PurgeCommand& a, PurgeOutcome& o) {
                        a.kind = RunKind::Delete;
                        // removedCount stays at its default, which the expected
                        // DeleteResultText(0) relies on.
                        o.commandRan = a.showResult = true;
                    },
                    {"splash", kCaption + DeleteResultText(0)},
                    kExitSuccess},
        StartupCase{
            "ListingWithResultIsAWindow",
            [](PurgeCommand& a, PurgeOutcome& o) {
                // The listing appears through RunListing under its own caption. Its summary counts
                // the one planned action of 5 bytes in the one folder "/w".
                o.commandRan = a.showResult = a.listOnly = true;
                a.directory = "/w";
                PlannedAction action;
                action.name = "a.prt.1";
                action.facts.size = 5;
                o.plan = {action};
            },
            {"splash", "kElvex 3.1 - Listing: 1 file, 5 bytes, in 1 folder; nothing was removed."},
            kExitSuccess},
        StartupCase{"ListingWithoutResultOpensNothing",
                    [](PurgeCommand& a, PurgeOutcome& o) { o.commandRan = a.listOnly = true; },
                    {"splash"},
                    kExitSuccess},
        // One box: the fixed result, how many went to the trash, then what stayed.
        StartupCase{
            "TrashWithResultSaysWhereTheFilesWent",
            [](PurgeCommand& a, PurgeOutcome& o) {
                // Two files went to the trash and one stayed out of it. The expected box gives the
                // fixed result line, then WentToTrashText(2), then the leftover with its failure.
                o.commandRan = a.showResult = a.toTrash = true;
                a.directory = "/w";
                o.removedCount = 2;
                o.leftovers.filesStayed = o.leftovers.stayedOutOfTrash = 1;
                // The name holds a space, which Q quotes as the report does.
                o.leftovers.files = {{"sub/a b.prt.1", Failure::NoTrash}};
            },
            {"splash", kCaption + PurgeResultText(2, true) + "\n" + WentToTrashText(2) +
                           "\n\n1 file could not be moved to " + kWords.trash + ":\n  " +
                           Q("sub/a b.prt.1") + "  (" + FailureText(Failure::NoTrash) + ")"},
            kExitSomethingStayed},
        StartupCase{"NothingWentToTheTrash",
                    [](PurgeCommand& a, PurgeOutcome& o) {
                        a.kind = RunKind::Delete;
                        // removedCount stays at its default here, so the expected text has no
                        // WentToTrashText line. It goes straight from DeleteResultText(0, true) to
                        // the leftover.
                        o.commandRan = a.showResult = a.toTrash = true;
                        a.directory = "/w";
                        o.leftovers.filesStayed = 1;
                        o.leftovers.files = {{"x.log", Failure::TrashRefused}};
                    },
                    {"splash", kCaption + DeleteResultText(0, true) +
                                   "\n\n1 file could not be moved to " + kWords.trash + ":\n  " +
                                   Q("x.log") + "  (" + FailureText(Failure::TrashRefused) + ")"},
                    kExitSomethingStayed},
        // A name holding a line feed stays on its line; a folder not read, and more of them
        // than a box shows.
        StartupCase{"FailuresWithResult",
                    [](PurgeCommand& a, PurgeOutcome& o) {
                        o.commandRan = a.showResult = true;
                        a.directory = "/w";
                        o.removedCount = 3;
                        o.leftovers.filesStayed = 1;
                        // A line feed inside the name, expected to stay on its one quoted line
                        // through Q.
                        o.leftovers.files = {{"ro/line\nbreak.prt.1", Failure::PermissionDenied}};
                        // The unread count (14) exceeds the folders listed (12). The box names
                        // ten, a to j, then "… and 4 more", which is 14 − 10. So the tail follows
                        // directoriesUnread, not the list's size.
                        o.leftovers.directoriesUnread = 14;
                        for (char c = 'a'; c < 'a' + 12; ++c) {
                            o.leftovers.directories.push_back({std::string(1, c), Failure::Gone});
                        }
                    },
                    {"splash", kCaption + PurgeResultText(3, true) +
                                   "\n\n1 file could not be removed:\n"
                                   "  " +
                                   Q("ro/line\nbreak.prt.1") +
                                   "  (permission denied)\n"
                                   "14 folders could not be read; nothing in them was touched:" +
                                   GoneFolders("abcdefghij") + "\n  \u2026 and 4 more"},
                    kExitSomethingStayed},
        StartupCase{"FailuresWithoutResultOnlyInTheStatus",
                    [](PurgeCommand&, PurgeOutcome& o) {
                        // No showResult, so nothing beyond the splash opens. The unread folder
                        // still makes the exit status kExitSomethingStayed.
                        o.commandRan = true;
                        o.leftovers.directoriesUnread = 1;
                        // An empty folder name, for the folder passed on the command line itself.
                        o.leftovers.directories = {{"", Failure::PermissionDenied}};
                    },
                    {"splash"},
                    kExitSomethingStayed},
        StartupCase{"TrailWithResult",
                    [](PurgeCommand& a, PurgeOutcome& o) {
                        // A trail run reports with TrailResultText instead of the purge text.
                        a.kind = RunKind::Trail;
                        o.commandRan = a.showResult = true;
                        o.removedCount = 2;
                    },
                    {"splash", kCaption + TrailResultText(2)},
                    kExitSuccess},
        // Cancelled in its progress window: never reported as completed.
        StartupCase{"StoppedWithResult",
                    [](PurgeCommand& a, PurgeOutcome& o) {
                        // stopped takes precedence in the expected output. The box shows
                        // PurgeStoppedText(7) and the status is kExitInterrupted, not success.
                        o.commandRan = a.showResult = o.stopped = true;
                        o.removedCount = 7;
                    },
                    {"splash", kCaption + PurgeStoppedText(7)},
                    kExitInterrupted}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kelvex
