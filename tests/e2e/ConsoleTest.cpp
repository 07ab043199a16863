#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HelpTexts.h"
#include "app/ProgramTexts.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

#ifdef KELVEX_WITH_QT
constexpr bool kWithWindows = true;
#else
constexpr bool kWithWindows = false;
#endif

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built program the way a user on a machine without a display would; `environment`
// ("NAME=value ...") names a display after all.
ProgramRun RunKelvex(const std::string& arguments, const testing::TempTree& scratch,
                     const std::string& environment = "") {
    const char* binary = std::getenv("KELVEX_BINARY");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                environment + " timeout 60 '" +
                                std::string(binary ? binary : "kelvex") + "' " + arguments + " >'" +
                                scratch.Path("out") + "' 2>'" + scratch.Path("err") + "'";
    const int raw = std::system(command.c_str());
    return ProgramRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(scratch.Path("out")),
                      ReadAll(scratch.Path("err"))};
}

TEST(Console, PurgePrintsTheResultAndRemovesTheOldVersions) {
    testing::TempTree work;
    testing::TempTree scratch;
    for (int i = 1; i <= 5; ++i) work.File("bracket.prt." + std::to_string(i));
    const ProgramRun run = RunKelvex("purge /N:3 /D:0 /G '" + work.Root() + "'", scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Purge command completed successfully.\nResult: purged 2 files.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(work.Entries(),
              (std::set<std::string>{"bracket.prt.3", "bracket.prt.4", "bracket.prt.5"}));
}

TEST(Console, RejectedCommandLinePrintsUsageOnStandardError) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"bracket.prt.1", "bracket.prt.2"});
    const ProgramRun run = RunKelvex("purge /N:1 '" + work.Root() + "'", scratch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The reason, then how each command is written on Linux: the usage text's c:\work and
    // "D:\My Documents" would be no example to follow here.
    EXPECT_EQ(
        run.err,
        "kelvex: purge wants /D:num\n"
        "Usage:\n"
        "  kelvex                                   open the main window (needs a display)\n"
        "  kelvex purge /N:num /D:num [/R /G /L /T] DIRECTORY\n"
        "  kelvex delete /E:items [/R /G /L /T]     DIRECTORY\n"
        "  kelvex trail /N:num [/G /L /T]           DIRECTORY\n"
        "  kelvex /?                                the usage text the Windows program shows\n"
        "  kelvex --help, -h                        the whole help\n"
        "  kelvex --version                         the version\n"
        "See kelvex --help for what each switch does.\n");
    EXPECT_EQ(work.Entries().size(), 2u);
}

TEST(Console, HelpPrintsUsageOnStandardOutput) {
    testing::TempTree scratch;
    const ProgramRun run = RunKelvex("'/?'", scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage:\n\r\n"));
    EXPECT_EQ(run.err, "");
}

// The options every Linux program answers print on standard output, whatever the display:
// with the offscreen platform a window would open and wait for a click that never comes.
TEST(Console, HelpAndVersionOptionsPrintOnStandardOutput) {
    struct Case {
        std::string arguments;
        std::string out;
    };
    const Case cases[] = {{"--help", LinuxHelpText()},
                          {"-h", LinuxHelpText()},
                          {"--version", "kelvex 3.1\n"},
                          {"--version purge /N:1 /D:0 /nowhere", "kelvex 3.1\n"}};
    testing::TempTree scratch;
    for (const Case& test : cases) {
        for (const char* display : {"", "QT_QPA_PLATFORM=offscreen"}) {
            const ProgramRun run = RunKelvex(test.arguments, scratch, display);
            EXPECT_EQ(run.status, 0) << test.arguments << " " << display;
            EXPECT_EQ(run.out, test.out) << test.arguments << " " << display;
            EXPECT_EQ(run.err, "") << test.arguments << " " << display;
        }
    }
}

// A refused command line says what is wrong on one line of its own, then the usage text,
// all on standard error, with status 2; nothing on disk changes. Control characters of the
// arguments cannot split that line or steer the terminal.
TEST(Console, ARefusedCommandLineSaysWhyBeforeTheUsageText) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"plain.txt", "a.prt.1", "a.prt.2"});
    const std::string dir = "'" + work.Root() + "'";
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"purge /N:3", "the directory is missing"},
        {"purge /N:1 /D:0 /R", "the directory is missing"},
        {"purge", "the directory is missing"},
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"Purge /N:1 /D:0 " + dir,
         "unknown command 'Purge'; the commands are purge, delete and trail"},
        {"purge /N:x /D:0 " + dir, "/N: wants a number: /N:x"},
        {"purge /n: /D:0 " + dir, "/n: wants a number: /n:"},
        {"purge /N:1 /D:-1 " + dir, "/D: wants a number: /D:-1"},
        {"purge /N:1 /D:0 /X " + dir, "unknown switch '/X'"},
        {"purge /N:1 /D:0 /L:3 " + dir, "/L takes nothing after it: /L:3"},
        {"purge /N:1 /D:0 /TL " + dir, "/T takes nothing after it: /TL"},
        {"purge /N:1 /D:0 extra " + dir, "'extra' is not a switch; the directory comes last, once"},
        {"purge /N:1 " + dir, "purge wants /D:num"},
        {"purge /D:0 " + dir, "purge wants /N:num"},
        {"trail " + dir, "trail wants /N:num"},
        {"delete " + dir, "delete wants /E:extensions"},
        {"delete /E:ab " + dir, "/E: wants extensions of three characters or more: /E:ab"},
        {"purge /N:1 /D:0 '" + work.Path("missing") + "'",
         work.Path("missing") + ": no such directory"},
        {"purge /N:1 /D:0 '" + work.Path("plain.txt") + "'",
         work.Path("plain.txt") + ": a file, not a folder"},
        {"purge /N:1 /D:0 ''", "the directory argument is empty"},
        {"purge /N:1 /D:0 '" + work.Path("a\nb\x1b[2J") + "'",
         work.Path("a\\nb\\033[2J") + ": no such directory"},
        {"purge /N:1 /D:0 '" + work.Path("c\u009bd\xff") + "'",
         work.Path("c\\302\\233d\\377") + ": no such directory"},
        {"purge \"$(printf '/N:\\n1')\" /D:0 " + dir, "/N: wants a number: /N:\\n1"},
    };
    for (const Case& test : cases) {
        const ProgramRun run = RunKelvex(test.arguments, scratch);
        EXPECT_EQ(run.status, 2) << test.arguments;
        EXPECT_EQ(run.out, "") << test.arguments;
        EXPECT_EQ(run.err, "kelvex: " + test.reason + "\n" + RefusedCommandUsageText())
            << test.arguments;
    }
    EXPECT_EQ(work.Entries(), (std::set<std::string>{"plain.txt", "a.prt.1", "a.prt.2"}));
}

// Started alone where no window can open, the program says why and points to the command
// mode, before the usage text.
TEST(Console, WithoutADisplayTheWindowModeSaysWhy) {
    testing::TempTree scratch;
    const ProgramRun run = RunKelvex("", scratch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string cause = kWithWindows
                                  ? "no display found (DISPLAY and WAYLAND_DISPLAY are unset)"
                                  : "this kelvex is built without windows";
    EXPECT_EQ(run.err, "kelvex: " + cause +
                           ", so no window can open.\n"
                           "kelvex: the command mode needs no display: see kelvex --help\n" +
                           UsageText());
}

// --help on Linux names every command, switch and option with Linux paths, says what /E
// really matches, lists the exit statuses and points to the manual page; "/?" keeps the
// usage text as it is.
TEST(Console, HelpIsTheLinuxHelp) {
    testing::TempTree scratch;
    const ProgramRun run = RunKelvex("--help", scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("c:\\"), std::string::npos);
    for (const char* word : {"purge /N:num /D:num",
                             "delete /E:items",
                             "trail /N:num",
                             "/R",
                             "/G",
                             "/L",
                             "/T",
                             "/?",
                             "--help",
                             "--version",
                             "~/work",
                             "\n  0 ",
                             "\n  1 ",
                             "\n  2 ",
                             "\n  3 ",
                             "\n  4 ",
                             "130, 143",
                             "man kelvex",
                             "wildcard pattern, not a file ending",
                             "/E:prt.* removes every\n            version of every part",
                             "Run with /L first"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
    const ProgramRun usage = RunKelvex("'/?'", scratch);
    EXPECT_EQ(usage.out, UsageText());
}

// A display number no X server serves on this machine.
std::string UnservedDisplay() {
    for (int number = 4700;; ++number) {
        const std::string n = std::to_string(number);
        if (::access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0 &&
            ::access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0) {
            return ":" + n;
        }
    }
}

// A DISPLAY left over from an ended session is no display: the command reports on the
// terminal as it would without one, and the window mode says why it cannot open.
TEST(Console, AnUnreachableDisplayCountsAsNone) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"bracket.prt.1", "bracket.prt.2"});
    const std::string display = UnservedDisplay();
    const ProgramRun command =
        RunKelvex("purge /N:1 /D:0 /G '" + work.Root() + "'", scratch, "DISPLAY=" + display);
    EXPECT_EQ(command.status, 0);
    EXPECT_EQ(command.out, "Purge command completed successfully.\nResult: purged 1 files.\n");
    EXPECT_EQ(command.err, "");
    EXPECT_EQ(work.Entries(), (std::set<std::string>{"bracket.prt.2"}));

    // A program built without windows looks for no display and names none.
    const auto cannotOpen = [](const std::string& name) {
        return "kelvex: " +
               (kWithWindows ? "cannot open display " + name
                             : std::string("this kelvex is built without windows")) +
               ", so no window can open.\n"
               "kelvex: the command mode needs no display: see kelvex --help\n";
    };
    const ProgramRun window = RunKelvex("", scratch, "DISPLAY=" + display);
    EXPECT_EQ(window.status, 2);
    EXPECT_EQ(window.out, "");
    EXPECT_EQ(window.err, cannotOpen(display) + UsageText());

    const ProgramRun wayland = RunKelvex("", scratch, "WAYLAND_DISPLAY=gone-0");
    EXPECT_EQ(wayland.status, 2);
    EXPECT_EQ(wayland.err, cannotOpen("gone-0") + UsageText());
}

}  // namespace
}  // namespace kelvex
