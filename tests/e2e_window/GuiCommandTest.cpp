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
        (std::filesystem::path(__FILE__).parent_path() / "x-session.sh").string();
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

}  // namespace
}  // namespace kelvex
