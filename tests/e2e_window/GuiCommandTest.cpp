#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempTree.h"

namespace kelvex {
namespace {

// Runs the program on a virtual X display and plays its user: waits for the first window (the
// splash, or the usage dialog), then for the window captioned `$3`, checks that the program is
// still running while it shows, presses Return on it and waits for the program to end.
// Writes what it saw to the log `$2`, one fact per line.
constexpr char kDriver[] = R"sh(#!/bin/bash
set -u
session=$1 binary=$2 log=$3 title=$4
shift 4
note() { echo "$*" >>"$log"; }
source "$session"
start_display || { note "no virtual display"; exit 1; }
"$binary" "$@" & pid=$!
first=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
[ -n "$first" ] || { note "no window"; kill "$pid"; exit 1; }
note "first $(xdotool getwindowgeometry --shell "$first" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')"
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
[ -n "$box" ] || { note "no box"; kill "$pid"; exit 1; }
kill -0 "$pid" 2>/dev/null && note "running while the box shows"
[ "$first" != "$box" ] && xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$first" \
    && note "first window still open"
xdotool windowfocus --sync "$box" && xdotool key Return
timeout 10 tail --pid="$pid" -f /dev/null
wait "$pid"
note "exit $?"
)sh";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The driver's log after running the program with `arguments` until the window `title` was
// answered with Return.
std::string DriveOnVirtualDisplay(const testing::TempTree& scratch, const std::string& title,
                                  const std::string& arguments) {
    std::ofstream(scratch.Path("driver.sh")) << kDriver;
    const char* binary = std::getenv("KELVEX_BINARY");
    // A display of its own, named by the X server: parallel runs never meet on one.
    const std::string session =
        (std::filesystem::path(KELVEX_E2E_WINDOW_DIR) / "x-session.sh").string();
    const std::string command = "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY bash " +
                                Quoted(scratch.Path("driver.sh")) + " " + Quoted(session) + " " +
                                Quoted(binary ? binary : "kelvex") + " " +
                                Quoted(scratch.Path("log")) + " " + Quoted(title) + " " +
                                arguments + " >" + Quoted(scratch.Path("output")) + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(scratch.Path("output"));
    return ReadAll(scratch.Path("log"));
}

TEST(GuiCommand, PurgeShowsTheSplashThenTheResultBoxAndEndsWhenItCloses) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"bracket.prt.1", "bracket.prt.2", "bracket.prt.3", "plate.asm.7", "notes.txt"});
    const std::string log = DriveOnVirtualDisplay(scratch, "Morvik Purge Tool 3\\.1",
                                                  "purge /N:1 /D:0 /G " + Quoted(work.Root()));
    // The splash (the 402 x 301 picture in its one-pixel border) closed by itself before the
    // box showed.
    EXPECT_EQ(log,
              "first WIDTH=404 HEIGHT=303 \n"
              "running while the box shows\n"
              "exit 0\n");
    EXPECT_EQ(work.Entries(), (std::set<std::string>{"bracket.prt.3", "notes.txt", "plate.asm.7"}));
}

TEST(GuiCommand, RejectedCommandShowsTheUsageDialogAndEndsWithStatusTwo) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"bracket.prt.1", "bracket.prt.2"});
    const std::string log = DriveOnVirtualDisplay(scratch, "Daltren Morvik Purge Tool 2 - Help",
                                                  "purge /N:1 " + Quoted(work.Path("missing")));
    EXPECT_NE(log.find("running while the box shows\n"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("exit 2\n")) << log;
    EXPECT_EQ(work.Entries().size(), 2u);
}

TEST(GuiCommand, ListingWithResultShowsTheListingWindowAndRemovesNothing) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"bracket.prt.1", "bracket.prt.2"});
    const std::string log = DriveOnVirtualDisplay(scratch, "kElvex 3\\.1 - Listing",
                                                  "purge /N:1 /D:0 /L /G " + Quoted(work.Root()));
    EXPECT_NE(log.find("running while the box shows\n"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("exit 0\n")) << log;
    EXPECT_EQ(work.Entries().size(), 2u);
}

// A folder seen through the benchmark's latency file system, as on a slow file server, for as
// long as it lives; Mounted() is false where FUSE cannot mount.
class SlowMount {
public:
    SlowMount(const std::string& folder, const std::string& mountPoint) : m_mountPoint(mountPoint) {
        const std::string slowfs = KELVEX_SLOWFS;
        std::filesystem::create_directories(mountPoint);
        m_mounted =
            !slowfs.empty() && std::system((Quoted(slowfs) + " --delay-us 1000 " + Quoted(folder) +
                                            " " + Quoted(mountPoint) + " 2>/dev/null")
                                               .c_str()) == 0;
    }
    ~SlowMount() {
        if (!m_mounted) return;
        const int status = std::system(("fusermount3 -u " + Quoted(m_mountPoint)).c_str());
        EXPECT_EQ(status, 0) << "could not unmount " << m_mountPoint;
    }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    bool Mounted() const { return m_mounted; }

private:
    std::string m_mountPoint;
    bool m_mounted = false;
};

// The folder menu's command on a big folder of a slow file server: the progress window shows,
// its Cancel stops the run between two files, the result box says how many files went before
// it stopped, and the program ends with the status of a stopped run. The newest version stays.
TEST(GuiCommand, LongRunShowsItsProgressAndCancelStopsIt) {
    // Some 18 s on the latency file system: room for a first window slow to come.
    constexpr int kFiles = 8000;
    testing::TempTree back;
    testing::TempTree scratch;
    for (int version = 1; version <= kFiles + 1; ++version) {
        back.File("parts/gear.prt." + std::to_string(version));
    }
    const SlowMount server(back.Root(), scratch.Path("server"));
    if (!server.Mounted()) GTEST_SKIP() << "the latency file system cannot be mounted here (FUSE)";

    const std::string driver =
        (std::filesystem::path(KELVEX_E2E_WINDOW_DIR) / "drive-long-command.sh").string();
    const char* binary = std::getenv("KELVEX_BINARY");
    const std::string command =
        "timeout 120 bash " + Quoted(driver) + " " + Quoted(binary ? binary : "kelvex") + " " +
        Quoted(scratch.Path("server/parts")) + " " + Quoted(scratch.Path("log"));
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the driver failed; see above";

    const int removed = kFiles + 2 - static_cast<int>(back.Entries().size());  // and the folder
    EXPECT_GT(removed, 0);
    EXPECT_LT(removed, kFiles);
    EXPECT_EQ(ReadAll(scratch.Path("log")),
              "progress window\nresult box\nbox: Purge stopped.\nbox: Result: purged " +
                  std::to_string(removed) + " files before it was stopped.\nexit 130\n");
    EXPECT_TRUE(back.Exists("parts/gear.prt." + std::to_string(kFiles + 1)));
}

}  // namespace
}  // namespace kelvex
