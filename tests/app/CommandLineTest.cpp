/*
 * Checks how a command line is decided and run. ParseCommandLine alone yields a PurgeCommand,
 * RunCommand acts on one, and constructing a CPurgeApp does both. The tests build throwaway trees
 * with TempTree and pass placeholders or real paths. They judge each result by its mode, its
 * rejection text and its removal counts, and by comparing the tree's entries before and after, so
 * refused, help and window-mode lines are shown to remove nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

enum class Mode { Gui, Help, Rejected, Ran };

// Help and Rejected both show usage and differ only in helpRequested. The EXPECT_EQ requires
// exactly one of window mode, usage and a run, so an app that both ran and showed usage fails
// here.
Mode ModeOf(const CPurgeApp& app) {
    const PurgeCommand& command = app.Command();
    EXPECT_EQ(int{command.guiMode} + int{command.ShowsUsage()} + int{app.Outcome().commandRan}, 1);
    if (command.guiMode) return Mode::Gui;
    if (command.helpRequested) return Mode::Help;
    return command.ShowsUsage() ? Mode::Rejected : Mode::Ran;
}

// "DIR" stands for an existing directory holding a.prt.1, a.prt.2 and x.txt; "MISSING"
// for one that does not exist.
std::vector<std::string> Arguments(std::vector<std::string> arguments, const TempTree& tree) {
    // Only whole arguments are swapped, so "DIR/x.txt" reaches the parser unchanged as a relative
    // path.
    for (std::string& argument : arguments) {
        if (argument == "DIR") argument = tree.Root();
        if (argument == "MISSING") argument = tree.Path("missing");
    }
    return arguments;
}

TEST(CommandLine, DecidesTheMode) {
    struct Case {
        std::vector<std::string> arguments;
        Mode mode;
    };
    // Command names match only in lower case, switch letters in either case. /H wins over an
    // otherwise complete purge, /N:0 is accepted, and each /E item needs three or more characters.
    const Case cases[] = {
        {{}, Mode::Gui},
        {{"/?"}, Mode::Help},
        {{"/H", "purge", "/N:1", "/D:0", "DIR"}, Mode::Help},
        {{"/h"}, Mode::Help},
        {{"purge", "/N:1", "/D:0", "/G", "DIR"}, Mode::Ran},
        {{"purge", "/L", "/N:1", "/D:0", "DIR"}, Mode::Ran},
        {{"delete", "/E:bom", "/l", "DIR"}, Mode::Ran},
        {{"trail", "/N:1", "/L", "/G", "DIR"}, Mode::Ran},
        {{"purge", "/N:1", "/D:0", "/L:3", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "/LT", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "/Lx", "DIR"}, Mode::Rejected},
        {{"purge", "/T", "/L", "/N:1", "/D:0", "DIR"}, Mode::Ran},
        {{"delete", "/t", "/E:bom", "DIR"}, Mode::Ran},
        {{"purge", "/N:1", "/D:0", "/T:1", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "/TL", "DIR"}, Mode::Rejected},
        {{"purge", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "MISSING"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "DIR/x.txt"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", ""}, Mode::Rejected},
        {{"purge"}, Mode::Rejected},
        {{"Purge", "/N:1", "/D:0", "DIR"}, Mode::Rejected},
        {{"PURGE", "/N:1", "/D:0", "DIR"}, Mode::Rejected},
        {{"clean", "/N:1", "/D:0", "DIR"}, Mode::Rejected},
        {{"/?x"}, Mode::Rejected},
        {{"purge", "/N:0", "/D:0", "DIR"}, Mode::Ran},
        {{"purge", "/N:-1", "/D:0", "DIR"}, Mode::Rejected},
        {{"purge", "/N:x", "/D:0", "DIR"}, Mode::Rejected},
        {{"purge", "/N:", "/D:0", "DIR"}, Mode::Rejected},
        {{"purge", "/N1", "/D:0", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:-1", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "/X", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "R", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0", "/", "DIR"}, Mode::Rejected},
        {{"purge", "/n:1", "/d:0", "/r", "/g", "/Rx", "/1", "/1abc", "DIR"}, Mode::Ran},
        {{"trail", "/N:1", "/D:3", "DIR"}, Mode::Ran},
        {{"trail", "/D:3", "DIR"}, Mode::Rejected},
        {{"delete", "/E:txt", "DIR"}, Mode::Ran},
        {{"delete", "DIR"}, Mode::Rejected},
        {{"delete", "/E:a", "DIR"}, Mode::Rejected},
        {{"delete", "/E:ab", "DIR"}, Mode::Rejected},
        {{"delete", "/E=abc", "DIR"}, Mode::Ran},
        // A number with anything after its digits is a typo: "1O" was meant for ten.
        {{"purge", "/N:1O", "/D:0", "DIR"}, Mode::Rejected},
        {{"purge", "/N:2x", "/D:0", "DIR"}, Mode::Rejected},
        {{"purge", "/N:1", "/D:0abc", "DIR"}, Mode::Rejected},
        {{"purge", "/N:007", "/D:010", "DIR"}, Mode::Ran},
        // An /E list without an item, and a list whose colon was forgotten.
        {{"delete", "/E:,,,", "DIR"}, Mode::Rejected},
        {{"delete", "/E:,,,,,", "DIR"}, Mode::Rejected},
        {{"delete", "/Elog,bom", "DIR"}, Mode::Rejected},
        {{"delete", "/E1bom", "DIR"}, Mode::Rejected},
        {{"delete", "/E-log,bom", "DIR"}, Mode::Ran},
        // A bad switch stops the checks: nothing after it runs, nothing is removed.
        {{"purge", "/N:1", "/Q", "/D:0", "DIR"}, Mode::Rejected},
    };
    // Each case gets a fresh tree, so files removed by one case cannot change what a later case
    // sees.
    for (const Case& c : cases) {
        TempTree tree;
        tree.Files({"a.prt.1", "a.prt.2", "x.txt"});
        const std::set<std::string> before = tree.Entries();
        const CPurgeApp app(Arguments(c.arguments, tree));
        std::string shown;
        for (const std::string& argument : c.arguments) shown += argument + " ";
        EXPECT_EQ(ModeOf(app), c.mode) << shown;
        // A refusal, and only a refusal, says why.
        EXPECT_EQ(app.Command().rejection.empty(), c.mode != Mode::Rejected) << shown;
        // Ran cases are exempt, since removing files is what they are for.
        if (c.mode != Mode::Ran) {
            EXPECT_EQ(tree.Entries(), before) << shown;
        }
    }
}

TEST(CommandLine, ReadsSwitchValues) {
    TempTree tree;
    // /D:007 checks that leading zeros are accepted and read as 7.
    const PurgeCommand command =
        ParseCommandLine({"purge", "/N:5", "/D:007", "/N:3", "/R", "/G", tree.Root()});
    EXPECT_TRUE(command.Runs());
    EXPECT_EQ(command.kind, RunKind::Purge);
    EXPECT_EQ(command.versionsToKeep, 3);  // the later one wins
    EXPECT_EQ(command.daysToKeep, 7);
    EXPECT_TRUE(command.recursive && command.showResult && command.hasVersions && command.hasDays);
    EXPECT_EQ(command.directory, tree.Root());

    // /N:0 is accepted but stored as 1, so asking to keep no versions keeps one.
    const PurgeCommand zero = ParseCommandLine({"purge", "/N:0", "/D:0", tree.Root()});
    EXPECT_EQ(zero.versionsToKeep, 1);
}

TEST(CommandLine, BuildsExtensionMasks) {
    struct Case {
        std::vector<std::string> switches;
        std::vector<std::string> masks;
    };
    // Each item becomes "*." plus the item. Empty items from doubled, leading or trailing commas
    // are dropped, and a second /E appends its items after the first. Only the masks are checked
    // here, which is why "/E:a,b" appears although a one-letter list is refused in DecidesTheMode.
    const Case cases[] = {
        {{"/E:txt,nfo,ini,brt"}, {"*.txt", "*.nfo", "*.ini", "*.brt"}},
        {{"/E:abc"}, {"*.abc"}},
        {{"/E:a,b"}, {"*.a", "*.b"}},
        {{"/E:txt,,tmp"}, {"*.txt", "*.tmp"}},
        {{"/E:txt,"}, {"*.txt"}},
        {{"/E:log,,"}, {"*.log"}},
        {{"/E=abc"}, {"*.abc"}},
        {{"/E:,,,ab"}, {"*.ab"}},
        {{"/E:bom", "/e:out,log"}, {"*.bom", "*.out", "*.log"}},
    };
    TempTree tree;
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"delete"};
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        arguments.push_back(tree.Root());
        const PurgeCommand command = ParseCommandLine(arguments);
        EXPECT_EQ(command.extensionMasks, c.masks) << c.switches.front();
        EXPECT_TRUE(command.hasExtensions);
    }
}

TEST(CommandLine, RunsEachCommandOnTheDirectory) {
    // The three runs share one tree, each starting on what the run before left.
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "a.prt.3", "notes.txt", "x.txt.2", "A.TXT", "sub/b.prt.1",
                "sub/b.prt.2", "sub/trail.txt.1", "sub/trail.txt.2"});

    const CPurgeApp purge({"purge", "/N:1", "/D:0", tree.Root()});
    EXPECT_EQ(purge.Outcome().removedCount, 2);  // no /R: sub is left alone
    EXPECT_TRUE(tree.Exists("sub/b.prt.1"));

    // The trailing "/" is accepted. A.TXT surviving shows the match is case-sensitive, and x.txt.2
    // that a version suffix hides the extension, leaving notes.txt as the only top-level name
    // ending in .txt.
    const CPurgeApp del({"delete", "/E:txt", tree.Root() + "/"});
    EXPECT_EQ(del.Command().kind, RunKind::Delete);
    EXPECT_EQ(del.Outcome().removedCount, 1);
    EXPECT_TRUE(tree.Exists("A.TXT") && tree.Exists("x.txt.2"));

    // Unlike purge, trail needs only /N and no /D.
    const CPurgeApp trail({"trail", "/N:1", tree.Root()});  // always recursive
    EXPECT_EQ(trail.Command().kind, RunKind::Trail);
    EXPECT_EQ(trail.Outcome().removedCount, 1);
    EXPECT_TRUE(tree.Exists("sub/b.prt.1"));
}

// Deciding is apart from running: a valid command line changes nothing until it is run,
// and a refused one runs nothing when asked to.
TEST(CommandLine, ParsingChangesNothingAndOnlyAValidCommandRuns) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2"});
    const std::set<std::string> before = tree.Entries();
    // Both lines are parsed before anything runs, and the tree is compared right after, so parsing
    // alone is shown to remove nothing.
    const PurgeCommand valid = ParseCommandLine({"purge", "/N:1", "/D:0", tree.Root()});
    const PurgeCommand refused = ParseCommandLine({"purge", "/N:1", tree.Root()});
    EXPECT_EQ(tree.Entries(), before);
    EXPECT_FALSE(RunCommand(refused).commandRan);
    EXPECT_EQ(tree.Entries(), before);
    // Keeping one version of a.prt.1 and a.prt.2 leaves the higher-numbered file.
    const PurgeOutcome outcome = RunCommand(valid);
    EXPECT_TRUE(outcome.commandRan);
    EXPECT_EQ(outcome.removedCount, 1);
    EXPECT_EQ(tree.Entries(), std::set<std::string>{"a.prt.2"});
}

TEST(CommandLine, ADirectoryWithBlanksIsOneArgument) {
    TempTree tree;
    tree.Files({"My Documents/a.prt.1", "My Documents/a.prt.2"});
    // The path with a blank arrives as a single vector element, and the run must accept it as one
    // directory.
    const CPurgeApp app({"purge", "/N:1", "/D:2", tree.Path("My Documents")});
    EXPECT_TRUE(app.Outcome().commandRan);
}

TEST(CommandLine, SaysWhyATypoIsRefused) {
    TempTree tree;
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"purge", "/N:1O", "/D:0"}, "/N:1O: not a number"},
        {{"purge", "/N:1", "/d:0abc"}, "/d:0abc: not a number"},
        {{"delete", "/E:,,,"}, "/E:,,,: names no extension"},
        {{"delete", "/Elog,bom"}, "/Elog,bom: a colon goes after /E"},
        {{"purge", "/n:x"}, "/n: wants a number: /n:x"},
        {{"trail", "/D"}, "/D: wants a number: /D"},
        {{"delete", "/e:ab"}, "/e: wants extensions of three characters or more: /e:ab"},
        {{"purge", "/l:3"}, "/l takes nothing after it: /l:3"},
        {{"purge", "/TL"}, "/T takes nothing after it: /TL"},
        {{"purge", "/X"}, "unknown switch '/X'"},
        {{"purge", "/?"}, "unknown switch '/?'"},
        {{"purge", "x"}, "'x' is not a switch; the directory comes last, once"},
        {{"purge", "/D:0"}, "purge wants /N:num"},
        {{"purge", "/N:1", "/R"}, "purge wants /D:num"},
        {{"trail", "/G"}, "trail wants /N:num"},
        {{"delete", "/N:1", "/D:0"}, "delete wants /E:extensions"},
        {{"clean", "/N:1"}, "unknown command 'clean'; the commands are purge, delete and trail"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--help"}, "unknown option '--help'"},  // answered before the command line is parsed
    };
    // Each pair is taken by value, so appending the directory changes a copy and the const cases
    // stay as written. With a real directory last, only the typo is left to cause the refusal.
    for (auto [arguments, reason] : cases) {
        arguments.push_back(tree.Root());
        EXPECT_EQ(ParseCommandLine(arguments).rejection, reason) << reason;
    }
}

#ifndef _WIN32
// Every absolute path begins with "/": "/root" before the directory is a second directory
// (a pasted path, a variable that became two words), not "/R" with "oot" after it.
TEST(CommandLine, AnAbsolutePathIsNoSwitch) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2", "gear"});
    struct Case {
        std::string argument;
        bool refused;
    };
    const Case cases[] = {
        {tree.Path("sub"), true},        // an existing folder: "/tmp/…" would be /T
        {tree.Path("gear"), true},       // an existing file
        {tree.Path("missing/x"), true},  // a second "/"
        {"/root/nothing-here", true},   {"/Rx", false},  // no such path: "/R" as ever
        {"/g-no-such-name", false},     {"/R", false},  {"/N:3", false},
    };
    // The argument goes just before the directory. One that names an existing path, or holds a
    // second "/", is refused as a second directory. One with a single "/" that names nothing is
    // read as a switch, so /Rx and /g-no-such-name run.
    for (const Case& c : cases) {
        const std::set<std::string> before = tree.Entries();
        const CPurgeApp app({"purge", "/N:1", "/D:0", c.argument, tree.Root()});
        EXPECT_EQ(ModeOf(app), c.refused ? Mode::Rejected : Mode::Ran) << c.argument;
        // Only refused cases have a message and an unchanged tree to check.
        if (!c.refused) continue;
        EXPECT_EQ(
            app.Command().rejection,
            c.argument + " looks like a second directory; the directory is the last argument");
        EXPECT_EQ(tree.Entries(), before) << c.argument;
    }
}
#endif

// A run never starts in a trash or a protected folder, nor in a folder below one.
TEST(CommandLine, RefusesATrashOrAProtectedDirectory) {
    TempTree tree;
    tree.Files({".Trash-1000/files/a.prt.1", ".Trash-1000/files/a.prt.2", "$RECYCLE.BIN/a.prt.1",
                "$RECYCLE.BIN/a.prt.2", "released/.kelvexkeep", "released/v/a.prt.1",
                "released/v/a.prt.2"});
    // The expected texts name the enclosing folder in its canonical form, so the paths are
    // resolved the same way here.
    const std::string trash = std::filesystem::canonical(tree.Path(".Trash-1000")).string();
    const std::string released = std::filesystem::canonical(tree.Path("released")).string();
    // The first case of each kind names the trash or protected folder itself. The others name a
    // folder inside one, and their message also names that enclosing folder.
    const std::pair<std::string, std::string> cases[] = {
        {".Trash-1000", "a trash folder; no run enters it"},
        {".Trash-1000/files", "inside the trash folder " + trash + "; no run enters it"},
        {"$RECYCLE.BIN", "a trash folder; no run enters it"},
        {"released", "protected by .kelvexkeep; no run enters it"},
        {"released/v",
         "inside " + released + ", which is protected by .kelvexkeep; no run enters it"},
    };
    for (const auto& [folder, why] : cases) {
        const std::set<std::string> before = tree.Entries();
        const std::string directory = tree.Path(folder);
        const CPurgeApp app({"purge", "/N:1", "/D:0", "/R", directory});
        // ASSERT ends the test at the first folder that is not refused, before the rest of that
        // case is judged.
        ASSERT_EQ(ModeOf(app), Mode::Rejected) << folder;
#ifndef _WIN32
        // The exact text is checked only off Windows. The refusal and the untouched tree are
        // checked on every platform.
        EXPECT_EQ(app.Command().rejection, directory + ": " + why);
#endif
        EXPECT_EQ(tree.Entries(), before) << folder;
    }
}

}  // namespace
}  // namespace kelvex
