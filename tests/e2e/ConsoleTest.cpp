#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ProgramTexts.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

#ifdef KELVEX_WITH_GUI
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
    EXPECT_TRUE(run.err.starts_with("Usage:\n\r\n"));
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
    const Case cases[] = {{"--help", UsageText()},
                          {"-h", UsageText()},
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

// A directory that is not there is named on a line of its own before the usage text; control
// characters in its name cannot split that line or steer the terminal.
TEST(Console, AMissingDirectoryIsNamedBeforeTheUsageText) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.File("plain.txt");
    struct Case {
        std::string directory;
        std::string shown;
    };
    const Case cases[] = {{work.Path("missing"), work.Path("missing")},
                          {work.Path("plain.txt"), work.Path("plain.txt")},
                          {work.Path("a\nb\x1b[2J"), work.Path("a\\x0ab\\x1b[2J")},
                          {"", ""}};
    for (const Case& test : cases) {
        const ProgramRun run = RunKelvex("purge /N:1 /D:0 '" + test.directory + "'", scratch);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kelvex: " + test.shown + ": no such directory\n" + UsageText());
    }
    // Other faults of the command line say nothing more than the usage text.
    const ProgramRun rejected = RunKelvex("purge /N:1 '" + work.Root() + "'", scratch);
    EXPECT_EQ(rejected.err, UsageText());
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
        return kWithWindows ? "kelvex: cannot open display " + name + "\n" : std::string();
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
