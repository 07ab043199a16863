#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
    const std::string script = (std::filesystem::path(KELVEX_E2E_WINDOW_DIR) / driver).string();
    const std::string command = "timeout 120 bash " + Quoted(script) + " " +
                                Quoted(std::getenv("KELVEX_BINARY")) + " " + arguments;
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

bool CanDrive() {
    return std::getenv("KELVEX_BINARY") != nullptr && HasCommand("Xvfb") && HasCommand("xdotool") &&
           HasCommand("xmessage") && HasCommand("xclip");
}

// The whole window mode on a virtual X display, driven with the mouse and keyboard as a
// person would: first start, a typed work directory, Purge, the report, Exit.
TEST(WindowMode, TypedDirectoryIsStoredAndPurgedFromTheMainWindow) {
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool, xmessage and xclip";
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
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool, xmessage and xclip";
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

// Purge with subdirectories on, in a home folder whose trash holds old versions, beside a
// share's trash and a protected folder: only the work is purged.
TEST(WindowMode, PurgeAtHomeLeavesTheTrashAndProtectedFoldersWhole) {
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool, xmessage and xclip";
    testing::TempTree home;
    home.File(".morvik/kelvex.conf",
              "[general]\r\nversion = 0803\r\npath = " + home.Root() +
                  "\r\n\r\n[recursion]\r\nenabled = 1\r\n\r\n[purge]\r\nversions = 1\r\n"
                  "rename = 0\r\nrename_value = 1\r\ndays = 0\r\n\r\n");
    const std::vector<std::string> kept = {".local/share/Trash/files/bracket.prt.1",
                                           ".local/share/Trash/files/bracket.prt.2",
                                           ".local/share/Trash/info/bracket.prt.1.trashinfo",
                                           ".Trash-1000/files/gear.prt.1",
                                           ".Trash-1000/files/gear.prt.2",
                                           "released/.kelvexkeep",
                                           "released/plate.prt.1",
                                           "released/plate.prt.2"};
    home.Files(kept);
    home.Files({"work/shaft.prt.1", "work/shaft.prt.2"});

    ASSERT_TRUE(Drive("purge-at-home.sh", Quoted(home.Root()))) << "the driver failed; see above";

    for (const std::string& file : kept) EXPECT_TRUE(home.Exists(file)) << file;
    EXPECT_FALSE(home.Exists("work/shaft.prt.1"));
    EXPECT_TRUE(home.Exists("work/shaft.prt.2"));
}

// Docks and task bars tie a window to its launcher by the window class the launcher names,
// whatever name the program was started under.
TEST(WindowMode, WindowsCarryTheClassTheLauncherNames) {
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool, xmessage and xclip";
    if (!HasCommand("xprop")) GTEST_SKIP() << "needs xprop";
    testing::TempTree home;
    const std::filesystem::path launcher =
        std::filesystem::path(KELVEX_E2E_WINDOW_DIR) / "../../packaging/kelvex.desktop";
    EXPECT_TRUE(Drive("window-class.sh", Quoted(launcher.string()) + " " + Quoted(home.Root())))
        << "the driver failed; see above";
}

// The safety net from the window: the preview setting ticked in the settings dialog, Purge,
// the preview window's rows copied out, confirmed: exactly the listed files are gone.
TEST(WindowMode, PurgeWithThePreviewRemovesExactlyTheListedFiles) {
    if (!CanDrive()) GTEST_SKIP() << "needs KELVEX_BINARY, Xvfb, xdotool, xmessage and xclip";
    testing::TempTree profile;
    testing::TempTree work;
    work.Files({"bracket.prt.1", "bracket.prt.2", "bracket.prt.3", "sub/plate.asm.4",
                "sub/plate.asm.9", "notes.txt"});
    // The current format, keeping one version, into subdirectories; the preview still off.
    profile.File(".morvik/kelvex.conf",
                 "[general]\r\nversion = 0803\r\npath = " + work.Root() +
                     "\r\n\r\n[recursion]\r\nenabled = 1\r\n\r\n[purge]\r\nversions = 1\r\n"
                     "rename = 0\r\nrename_value = 1\r\ndays = 0\r\n\r\n");
    const std::string rows = profile.Path("rows");

    ASSERT_TRUE(Drive("drive-preview.sh",
                      Quoted(profile.Root()) + " " + Quoted(work.Root()) + " " + Quoted(rows)))
        << "the driver failed; see above";

    EXPECT_EQ(profile.Read("rows"), "remove " + work.Root() +
                                        "/bracket.prt.1  (older version)\n"
                                        "remove " +
                                        work.Root() +
                                        "/bracket.prt.2  (older version)\n"
                                        "remove " +
                                        work.Root() + "/sub/plate.asm.4  (older version)\n");
    EXPECT_EQ(work.Entries(),
              (std::set<std::string>{"bracket.prt.3", "notes.txt", "sub/", "sub/plate.asm.9"}));
}

}  // namespace
}  // namespace kelvex
