#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using RecordingSink = testing::RecordingMessageSink;

const std::string kRejected = "[general]\nversion = 0700\npath = /home/mine\n";

std::string LinkTarget(const std::string& path) {
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
}

// A link planted under the name of the old copy is neither followed nor replaced: what it
// names keeps its bytes, and the rejected file goes to the next free name.
struct PlantedLinkCase {
    const char* name;
    const char* target;  // relative to the tree
};

void PrintTo(const PlantedLinkCase& test, std::ostream* out) { *out << test.name; }

class PlantedOldLink : public ::testing::TestWithParam<PlantedLinkCase> {};

TEST_P(PlantedOldLink, IsNotFollowedNorOverwritten) {
    TempTree tree;
    tree.File("victim", "someone else's\n");
    tree.File("kelvex.conf", kRejected);
    const std::string target = tree.Path(GetParam().target);
    tree.Link("kelvex.conf.old", target);
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;

    EXPECT_FALSE(StartUpSettings(config, sink));

    EXPECT_EQ(LinkTarget(tree.Path("kelvex.conf.old")), target);
    EXPECT_EQ(tree.Read("victim"), "someone else's\n");
    EXPECT_FALSE(tree.Exists("missing"));
    EXPECT_EQ(tree.Read("kelvex.conf.old.2"), kRejected);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].text, "The settings file that could not be read was kept as\n" +
                                         tree.Path("kelvex.conf.old.2"));
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedOldLink,
                         ::testing::Values(PlantedLinkCase{"ToAFile", "victim"},
                                           PlantedLinkCase{"Dangling", "missing"}),
                         [](const auto& test) { return std::string(test.param.name); });

// The kept copy is the file itself, moved: its mode comes along.
TEST(OldSettingsFile, KeepsTheModeOfTheRejectedFile) {
    TempTree tree;
    tree.File("kelvex.conf", kRejected);
    ::chmod(tree.Path("kelvex.conf").c_str(), 0640);
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;
    StartUpSettings(config, sink);
    struct stat info {};
    ASSERT_EQ(::lstat(tree.Path("kelvex.conf.old").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A settings file this user may not write, though its owner may: the owner's write bit is
// set, so only the user's own access tells. Root may write any file, so the case exists for
// ordinary users alone.
TEST(ReadOnlySettingsFile, AnotherUsersFileIsKeptForAnOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file: run as an ordinary user";
    // A file of root's that every user may read: reached through the settings file's link.
    const std::string others = "/etc/passwd";
    struct stat info {};
    ASSERT_EQ(::stat(others.c_str(), &info), 0);
    ASSERT_NE(info.st_uid, ::geteuid());
    ASSERT_NE(info.st_mode & S_IWUSR, 0u);
    TempTree tree;
    tree.Link("kelvex.conf", others);
    const std::string before = tree.Read("kelvex.conf");
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;

    StartUpSettings(config, sink);

    EXPECT_TRUE(config.KeepsFileAsItIs());
    EXPECT_EQ(LinkTarget(tree.Path("kelvex.conf")), others);
    EXPECT_EQ(tree.Read("kelvex.conf"), before);
    EXPECT_FALSE(tree.Exists("kelvex.conf.old"));
    // It fails the version test too: one box says what happens, and no default file is made.
    ASSERT_EQ(sink.messages.size(), 1u);
    std::string text(kUnreadableReadOnlySettingsText);
    EXPECT_EQ(sink.messages[0].text, text.replace(text.find("%s"), 2, tree.Path("kelvex.conf")));
}

}  // namespace
}  // namespace kelvex
