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

// Runs the driver script of this folder with the program and `arguments`; true when it
// played every step.
bool Drive(const char* driver, const std::string& arguments) {
    const std::string script = (std::filesystem::path(__FILE__).parent_path() / driver).string();
    const std::string command = "timeout 120 bash " + Quoted(script) + " " +
                                Quoted(std::getenv("KELVEX_BINARY")) + " " + arguments;
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

bool CanDrive() {
    return std::getenv("KELVEX_BINARY") != nullptr && HasCommand("Xvfb") && HasCommand("xdotool") &&
           HasCommand("xmessage");
}

// The whole window mode on a virtual X display, driven with the mouse and keyboard as a
// person would: first start, a typed work directory, Purge, the report, Exit.
TEST(WindowMode, TypedDirectoryIsStoredAndPurgedFromTheMainWindow) {
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool and xmessage";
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
    ASSERT_TRUE(Drive("drive-window-mode.sh", Quoted(profile.Root()) + " " + Quoted(directory)))
        << "the driver failed; see above";

    EXPECT_EQ(work.Entries(), left);
    // The defaults written at the first start, with the typed directory as the working one.
    const std::string settings = profile.Read(".morvik/kelvex.conf");
    EXPECT_NE(settings.find("version = 0803\r\n"), std::string::npos);
    EXPECT_NE(settings.find("path = " + directory + "\r\n"), std::string::npos);
}

// A first start with nothing but a home folder: the working directory is the home folder,
// leaving the field or switching to another program shows no error, and Purge works there.
TEST(WindowMode, FirstStartWorksInTheHomeFolderWithoutAnError) {
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool and xmessage";
    testing::TempTree home;
    std::set<std::string> left{".morvik/", ".morvik/kelvex.conf", "notes.txt"};
    home.File("notes.txt");
    for (int version = 1; version <= 12; ++version) {
        const std::string name = "bracket.prt." + std::to_string(version);
        home.File(name);
        if (version > 2) left.insert(name);
    }

    ASSERT_TRUE(Drive("first-start-at-home.sh", Quoted(home.Root())))
        << "the driver failed; see above";

    EXPECT_EQ(home.Entries(), left);
    const std::string settings = home.Read(".morvik/kelvex.conf");
    EXPECT_NE(settings.find("path = " + home.Root() + "\r\n"), std::string::npos) << settings;
}

}  // namespace
}  // namespace kelvex
