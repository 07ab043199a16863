#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/process/ApplicationName.h"
#include "settings/OldSettingsFile.h"
#include "settings/PlatformVariants.h"
#include "settings/SafetySettings.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;
using RecordingSink = testing::RecordingMessageSink;

constexpr fs::perms kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// A profile of the test's own with ".morvik" in it, and the settings file's read-only mark
// taken off again at the end so that the tree can go (Windows deletes no read-only file).
class SettingsProfile {
public:
    SettingsProfile()
        : m_profile{"USERPROFILE", m_tree.Root().c_str()}, m_home{"HOME", m_tree.Root().c_str()} {
        m_tree.Folder(".morvik");
    }
    SettingsProfile(const SettingsProfile&) = delete;
    SettingsProfile& operator=(const SettingsProfile&) = delete;
    ~SettingsProfile() {
        std::error_code ignored;
        fs::permissions(FilePath(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }

    const TempTree& Tree() const { return m_tree; }
    std::string FilePath() const { return LocateSettingsFile(std::string(kSettingsFileName)).path; }
    std::string Read() const { return m_tree.Read(".morvik/kelvex.conf"); }
    fs::perms Mode() const { return fs::status(FilePath()).permissions(); }
    void MakeReadOnly() const { fs::permissions(FilePath(), kWriteBits, fs::perm_options::remove); }

private:
    TempTree m_tree;
    testing::ScopedVariable m_profile;
    testing::ScopedVariable m_home;
};

std::string ReadOnlyText(const std::string& path, bool passes) {
    std::string text(passes ? kReadOnlySettingsText : kUnreadableReadOnlySettingsText);
    return text.replace(text.find("%s"), 2, path);
}

struct ReadOnlyCase {
    const char* name;
    const char* text;
    bool passes;  // the version test
};

void PrintTo(const ReadOnlyCase& test, std::ostream* out) { *out << test.name; }

class ReadOnlySettingsFile : public ::testing::TestWithParam<ReadOnlyCase> {};

// The user's read-only mark holds for the whole session: nothing writes the file, its bytes
// and mode stay, and the user hears it once, at the start.
TEST_P(ReadOnlySettingsFile, StaysByteForByteWithItsModeAndIsSaidOnce) {
    SettingsProfile profile;
    profile.Tree().File(".morvik/kelvex.conf", GetParam().text);
    profile.MakeReadOnly();
    const fs::perms mode = profile.Mode();
    RecordingSink sink;

    CConfigFile config = StartUpSettingsFile(std::string(kSettingsFileName), sink);
    config.SetValue("general", "path", "elsewhere");
    config.SetValue(kSafetySection, kPreviewKey, "1");
    EXPECT_FALSE(config.Save());
    const CConfigFile copy(config);  // as the settings dialog edits it
    EXPECT_FALSE(copy.Save());
    EXPECT_EQ(WriteSafetySettings(copy), SafetyWrite::Kept);
    // A store that did not start up with the file finds the mark at its own save.
    CConfigFile other = CConfigFile::AtPath(profile.FilePath());
    other.SetValue("general", "version", "0803");
    EXPECT_FALSE(other.Save());
    EXPECT_EQ(WriteSafetySettings(config), SafetyWrite::Kept);

    EXPECT_EQ(profile.Read(), GetParam().text);
    EXPECT_EQ(profile.Mode(), mode);
    EXPECT_FALSE(profile.Tree().Exists(".morvik/kelvex.conf.old"));
    // One box, saying only what happens: a rejected file is not replaced by a default one.
    ASSERT_EQ(sink.messages.size(), 1u);
    const MessageRequest& message = sink.messages.back();
    EXPECT_EQ(message.text, ReadOnlyText(profile.FilePath(), GetParam().passes));
    EXPECT_EQ(message.caption, ApplicationName());
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(message.owner, nullptr);
    // The settings are there to use, from the file or from the defaults.
    EXPECT_EQ(config.GetString("general", "version"), "0803");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOnlySettingsFile,
    ::testing::Values(ReadOnlyCase{"Passing", "[general]\r\nversion = 0803\r\npath = mine\r\n",
                                   true},
                      ReadOnlyCase{"Rejected", "[general]\nversion = 0700\npath = mine\n", false},
                      ReadOnlyCase{"Empty", "", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadOnlySettingsFile, SettingsFileEditLeavesItAsItIs) {
    SettingsProfile profile;
    const std::string text = "[general]\r\nversion = 0803\r\n";
    profile.Tree().File(".morvik/kelvex.conf", text);
    profile.MakeReadOnly();
    CConfigFile config = CConfigFile::AtPath(profile.FilePath());
    ASSERT_TRUE(config.Load());
    config.SetValue(kSafetySection, kTrashKey, "1");

    // Not told at the start (made read-only since): the dialog says it failed.
    EXPECT_EQ(WriteSafetySettings(config), SafetyWrite::Failed);
    EXPECT_EQ(profile.Read(), text);
}

// Earlier copies are never overwritten: the rejected file takes the first free name.
struct EarlierCopiesCase {
    const char* name;
    int taken;  // .old, .old.2 … already there
    const char* keptAs;
};

void PrintTo(const EarlierCopiesCase& test, std::ostream* out) { *out << test.name; }

class EarlierOldCopies : public ::testing::TestWithParam<EarlierCopiesCase> {};

std::string OldName(int number) {
    return ".morvik/kelvex.conf.old" + (number == 1 ? std::string() : "." + std::to_string(number));
}

TEST_P(EarlierOldCopies, StayAndTheFileTakesTheNextName) {
    SettingsProfile profile;
    const std::string rejected = "[general]\r\nversion = 0801\r\npath = newest\r\n";
    profile.Tree().File(".morvik/kelvex.conf", rejected);
    for (int number = 1; number <= GetParam().taken; ++number) {
        profile.Tree().File(OldName(number), "earlier " + std::to_string(number));
    }
    RecordingSink sink;

    const CConfigFile config = StartUpSettingsFile(std::string(kSettingsFileName), sink);

    for (int number = 1; number <= GetParam().taken; ++number) {
        EXPECT_EQ(profile.Tree().Read(OldName(number)), "earlier " + std::to_string(number));
    }
    EXPECT_EQ(profile.Tree().Read(".morvik/kelvex.conf" + std::string(GetParam().keptAs)),
              rejected);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, std::string(kIncompatibleSettingsText));
    // The path on a line of its own, with no period to read as part of its name.
    EXPECT_EQ(sink.messages[1].text, "The settings file that could not be read was kept as\n" +
                                         profile.FilePath() + GetParam().keptAs);
    EXPECT_EQ(config.GetString("general", "path"), DefaultWorkingDirectory());
}

INSTANTIATE_TEST_SUITE_P(Copies, EarlierOldCopies,
                         ::testing::Values(EarlierCopiesCase{"None", 0, ".old"},
                                           EarlierCopiesCase{"One", 1, ".old.2"},
                                           EarlierCopiesCase{"Two", 2, ".old.3"}),
                         [](const auto& test) { return std::string(test.param.name); });

// With every name taken nothing is lost either: the file stays, and no save replaces it.
TEST(EarlierOldCopies, AllNamesTakenLeaveTheFileAsItIsAndSaySo) {
    SettingsProfile profile;
    const std::string rejected = "not settings at all";
    profile.Tree().File(".morvik/kelvex.conf", rejected);
    for (int number = 1; number <= kMaxOldSettingsFiles; ++number) {
        profile.Tree().File(OldName(number), "earlier");
    }
    RecordingSink sink;

    CConfigFile config = StartUpSettingsFile(std::string(kSettingsFileName), sink);
    config.SetValue("general", "path", "elsewhere");
    config.SetValue(kSafetySection, kTrashKey, "1");

    EXPECT_FALSE(config.Save());
    EXPECT_EQ(WriteSafetySettings(config), SafetyWrite::Kept);
    EXPECT_EQ(profile.Read(), rejected);
    EXPECT_FALSE(profile.Tree().Exists(OldName(kMaxOldSettingsFiles + 1)));
    // No "default inifile will be created" before it: none is.
    ASSERT_EQ(sink.messages.size(), 1u);
    std::string text(kOldSettingsNotKeptText);
    text.replace(text.find("%s"), 2, profile.FilePath());
    EXPECT_EQ(sink.messages[0].text, text);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace kelvex
