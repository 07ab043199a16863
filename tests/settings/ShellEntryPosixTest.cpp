/*
 * Tests on POSIX for adding, detecting and removing the file-manager menu entry that a
 * ShellEntryLocation describes. Each test gets a fresh TempTree that holds only the program
 * bin/kelvex, and a RecordingSink that keeps every message, with its text, caption, icon and
 * owner. ShellEntryFiles gives the entry's three paths; the tests rely on their order, with the
 * Nemo file last.
 */
#include "settings/ShellEntry.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process/ApplicationName.h"
#include "support/RecordingMessageSink.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

using RecordingSink = testing::RecordingMessageSink;

// Only the address matters: tests pass &kOwner and expect the same pointer back as the message's
// owner.
const int kOwner = 0;

class ShellEntry : public ::testing::Test {
protected:
    // The program exists from the start, but the data folder does not, so a failed add can be
    // checked by the data folder's absence.
    ShellEntry() { m_tree.File("bin/kelvex", "#!/bin/sh\n"); }

    ShellEntryLocation Location() const { return {m_tree.Path("data"), m_tree.Path("bin/kelvex")}; }

    // False both when the file lacks the owner's execute bit and when stat fails, for example on a
    // missing file.
    bool IsExecutable(const std::string& path) const {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
    }

    TempTree m_tree;
    RecordingSink m_sink;
};

TEST_F(ShellEntry, AddWritesTheThreeFilesAndReportsSuccess) {
    EXPECT_FALSE(IsShellEntryPresent(Location()));

    EXPECT_TRUE(AddShellEntry(Location(), m_sink, &kOwner));

    EXPECT_TRUE(IsShellEntryPresent(Location()));
    // A trailing slash marks a folder, so this also checks that no other folder or file was made.
    EXPECT_EQ(
        m_tree.Entries(),
        (std::set<std::string>{
            "bin/", "bin/kelvex", "data/", "data/kio/", "data/kio/servicemenus/",
            "data/kio/servicemenus/Morvik_Purge_Tool_Purge_to_1_version.desktop", "data/nautilus/",
            "data/nautilus/scripts/", "data/nautilus/scripts/Morvik Purge this Folder",
            "data/nemo/", "data/nemo/actions/",
            "data/nemo/actions/Morvik_Purge_Tool_Purge_to_1_version.nemo_action"}));
    const std::vector<std::string> files = ShellEntryFiles(Location());
    // Only the first two files must be executable; the Nemo file is not checked.
    EXPECT_TRUE(IsExecutable(files[0]));
    EXPECT_TRUE(IsExecutable(files[1]));
    for (const std::string& file : files) {
        // Read wants a path relative to the root, so Root() and the slash after it are cut off:
        // root /tmp/t and /tmp/t/data/x give data/x.
        EXPECT_NE(
            m_tree.Read(file.substr(m_tree.Root().size() + 1)).find("Morvik Purge this Folder"),
            std::string::npos)
            << file;
    }
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text,
              "Menu entry added. Right-click a folder in Dolphin, Nautilus or Nemo to purge it to "
              "1 version.");
    EXPECT_EQ(m_sink.messages[0].caption, ApplicationName());
    EXPECT_EQ(m_sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(m_sink.messages[0].owner, &kOwner);
}

TEST_F(ShellEntry, AddingAgainRunsTheProgramOfTheLatestAdd) {
    m_tree.File("other/kelvex", "");
    ASSERT_TRUE(AddShellEntry(Location(), m_sink, nullptr));
    // The second add writes over the first one's files in place, so no path to bin/kelvex may
    // remain.
    ASSERT_TRUE(AddShellEntry({m_tree.Path("data"), m_tree.Path("other/kelvex")}, m_sink, nullptr));

    for (const std::string& file : ShellEntryFiles(Location())) {
        const std::string text = m_tree.Read(file.substr(m_tree.Root().size() + 1));
        EXPECT_NE(text.find(m_tree.Path("other/kelvex")), std::string::npos) << file;
        EXPECT_EQ(text.find(m_tree.Path("bin/kelvex")), std::string::npos) << file;
    }
}

TEST_F(ShellEntry, AMissingProgramIsReportedAndNothingIsWritten) {
    // The message names only the last part of the missing program's path, gone.
    EXPECT_FALSE(AddShellEntry({m_tree.Path("data"), m_tree.Path("bin/gone")}, m_sink, &kOwner));

    EXPECT_FALSE(m_tree.Exists("data"));
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text, "gone was not found.");
    EXPECT_EQ(m_sink.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(m_sink.messages[0].caption, ApplicationName());
    EXPECT_EQ(m_sink.messages[0].owner, &kOwner);
}

TEST_F(ShellEntry, AFileThatCannotBeWrittenLeavesNoHalfEntryAndNoMessage) {
    // A plain file where the Nemo folder belongs: the first two files are written, the third
    // cannot be.
    m_tree.File("data/nemo", "not a folder");

    // The failure must roll back the two files already written and show no message.
    EXPECT_FALSE(AddShellEntry(Location(), m_sink, nullptr));

    const std::vector<std::string> files = ShellEntryFiles(Location());
    EXPECT_FALSE(std::filesystem::exists(files[0]));
    EXPECT_FALSE(std::filesystem::exists(files[1]));
    EXPECT_TRUE(m_sink.messages.empty());
    EXPECT_FALSE(IsShellEntryPresent(Location()));
}

TEST_F(ShellEntry, NoDataFolderMeansNoEntry) {
    // An empty data folder path makes the entry absent, and adding fails silently.
    const ShellEntryLocation nowhere{"", m_tree.Path("bin/kelvex")};
    EXPECT_FALSE(IsShellEntryPresent(nowhere));
    EXPECT_FALSE(AddShellEntry(nowhere, m_sink, nullptr));
    EXPECT_TRUE(m_sink.messages.empty());
}

TEST_F(ShellEntry, APartialEntryIsNotPresent) {
    ASSERT_TRUE(AddShellEntry(Location(), m_sink, nullptr));
    // Presence needs every file, so losing one makes the entry absent.
    std::filesystem::remove(ShellEntryFiles(Location())[1]);
    EXPECT_FALSE(IsShellEntryPresent(Location()));
}

TEST_F(ShellEntry, RemoveDeletesOnlyTheEntrysOwnFiles) {
    ASSERT_TRUE(AddShellEntry(Location(), m_sink, nullptr));
    // Neighbours in the same folders, one whose name only extends the entry's own, show that
    // removal matches exact names.
    const std::vector<std::string> foreign{"data/kio/servicemenus/other.desktop",
                                           "data/nautilus/scripts/Morvik Purge this Folder 2",
                                           "data/nemo/actions/other.nemo_action"};
    m_tree.Files(foreign);
    // Drops the add's message so that only the removal's is counted.
    m_sink.messages.clear();

    EXPECT_TRUE(RemoveShellEntry(Location(), m_sink, &kOwner));

    for (const std::string& file : ShellEntryFiles(Location())) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    for (const std::string& file : foreign) EXPECT_TRUE(m_tree.Exists(file)) << file;
    EXPECT_FALSE(IsShellEntryPresent(Location()));
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text, "Menu entry removed.");
    EXPECT_EQ(m_sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(m_sink.messages[0].caption, ApplicationName());
    EXPECT_EQ(m_sink.messages[0].owner, &kOwner);
}

// Nothing to delete still counts as success and gives the usual message.
TEST_F(ShellEntry, RemovingAnAbsentEntryReportsSuccess) {
    EXPECT_TRUE(RemoveShellEntry(Location(), m_sink, nullptr));
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text, "Menu entry removed.");
}

TEST_F(ShellEntry, AFileThatCannotBeDeletedIsReported) {
    ASSERT_TRUE(AddShellEntry(Location(), m_sink, nullptr));
    // A folder in place of the Nemo file cannot be unlinked; the others still go.
    const std::vector<std::string> files = ShellEntryFiles(Location());
    std::filesystem::remove(files[2]);
    // A folder under the Nemo file's name cannot be unlinked as a file, so removal fails after the
    // other two go.
    std::filesystem::create_directory(files[2]);
    m_sink.messages.clear();

    EXPECT_FALSE(RemoveShellEntry(Location(), m_sink, nullptr));

    EXPECT_FALSE(std::filesystem::exists(files[0]));
    EXPECT_FALSE(std::filesystem::exists(files[1]));
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text,
              "ShellCommand could not be removed. Contact your system administrator.");
    EXPECT_EQ(m_sink.messages[0].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace kelvex
