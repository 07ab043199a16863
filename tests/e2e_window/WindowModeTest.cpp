#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/TempTree.h"

namespace kelvex {
namespace {

bool HasCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The whole window mode on a virtual X display, driven with the mouse and keyboard as a
// person would: first start, a typed work directory, Purge, the report, Exit.
TEST(WindowMode, TypedDirectoryIsStoredAndPurgedFromTheMainWindow) {
    const char* binary = std::getenv("KELVEX_BINARY");
    if (binary == nullptr || !HasCommand("Xvfb") || !HasCommand("xdotool")) {
        GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb and xdotool";
    }
    testing::TempTree profile;
    testing::TempTree work;
    // Capitals and a blank: the field must keep the path exactly as typed.
    const std::string directory = work.Path("Gear Box");
    // The first start's defaults keep the versions above the highest number less ten: of
    // housing 3 to 12, of shaft only 12.
    std::set<std::string> left{"Gear Box/", "Gear Box/shaft.prt.12", "Gear Box/notes.txt"};
    work.Files({"Gear Box/shaft.prt.1", "Gear Box/shaft.prt.12", "Gear Box/notes.txt"});
    for (int version = 1; version <= 12; ++version) {
        const std::string name = "Gear Box/housing.prt." + std::to_string(version);
        work.File(name);
        if (version > 2) left.insert(name);
    }
    const std::string driver =
        (std::filesystem::path(__FILE__).parent_path() / "drive-window-mode.sh").string();

    const std::string command = "timeout 120 bash " + Quoted(driver) + " " + Quoted(binary) + " " +
                                Quoted(profile.Root()) + " " + Quoted(directory);
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the driver failed; see above";

    EXPECT_EQ(work.Entries(), left);
    // The defaults written at the first start, with the typed directory as the working one.
    const std::string settings = profile.Read(".morvik/kelvex.conf");
    EXPECT_NE(settings.find("version = 0803\r\n"), std::string::npos);
    EXPECT_NE(settings.find("path = " + directory + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kelvex
