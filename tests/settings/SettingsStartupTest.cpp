/*
 * Tests StartUpSettings and StartUpSettingsFile. A settings file is accepted only when [general]
 * version is exactly "0803", with the section and key in that case. Anything else, including no
 * file, gives one message and replaces the file and memory with the defaults. A rejected file that
 * is not empty is also kept beside it as ".old", and a second message says where.
 * StartUpSettingsFile first locates the file, and a refused folder gives one warning, an empty
 * path and defaults that cannot be saved. RecordingMessageSink keeps each message request so its
 * text, caption, icon and owner can be checked.
 */
#include "settings/SettingsStartup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/files/PathSeparators.h"
#include "platform/process/ApplicationName.h"
#include "settings/PlatformVariants.h"
#include "settings/SettingsLocation.h"
#include "support/RecordingMessageSink.h"
#include "support/TempProfile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

using RecordingSink = testing::RecordingMessageSink;

// The default file, with the working directory that this platform starts from.
std::string DefaultFile() {
    // The exact bytes expected: CRLF line ends and a blank line after each section. Only the path
    // value differs from platform to platform.
    return "[general]\r\nversion = 0803\r\npath = " + DefaultWorkingDirectory() +
           "\r\n\r\n"
           "[recursion]\r\nenabled = 0\r\n\r\n"
           "[purge]\r\nversions = 10\r\nrename = 0\r\nrename_value = 1\r\ndays = 0\r\n\r\n"
           "[delete]\r\nbom = no\r\ninf = no\r\ntxt = no\r\nm_p = no\r\nlog = no\r\nptd = no\r\n"
           "idx = no\r\npls = no\r\ncrc = no\r\nout = no\r\n\r\n"
           "[custom]\r\ncount = 0\r\n\r\n";
}

// Files that fail the version test; a text of nullptr stands for no file at all.
struct FailedVersionCase {
    const char* name;
    const char* text;
    // Given apart from the text so that cases holding zero bytes are written whole.
    std::size_t size;
};

void PrintTo(const FailedVersionCase& test, std::ostream* out) { *out << test.name; }

class FailedVersion : public ::testing::TestWithParam<FailedVersionCase> {};

TEST_P(FailedVersion, ShowsTheMessageOnceAndWritesTheDefaultFile) {
    TempTree tree;
    const char* const text = GetParam().text;
    // The (pointer, size) constructor keeps embedded zeros that a plain C string would cut off.
    if (text != nullptr) tree.File("kelvex.conf", std::string(text, GetParam().size));
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;

    // False means the defaults were put in place of what was found.
    EXPECT_FALSE(StartUpSettings(config, sink));

    ASSERT_FALSE(sink.messages.empty());
    const MessageRequest& message = sink.messages[0];
    EXPECT_EQ(message.text,
              "Old or incompatible inifile format.\nA default inifile will be created.");
    EXPECT_EQ(message.caption, ApplicationName());
    EXPECT_EQ(message.icon, MessageIcon::None);
    EXPECT_EQ(message.owner, nullptr);
    EXPECT_EQ(tree.Read("kelvex.conf"), DefaultFile());
    // Nothing of the rejected file survives in memory either.
    EXPECT_EQ(config.GetString("general", "extra"), "");
    // A default read back as a number proves the defaults are loaded in memory too.
    EXPECT_EQ(config.GetInt("purge", "versions"), 10);

    // What the user wrote is kept whole beside it, and the user is told where.
    if (GetParam().size == 0) {
        // No file or an empty file leaves nothing to keep, so there is no ".old" file and no
        // second message.
        EXPECT_EQ(sink.messages.size(), 1u);
        EXPECT_FALSE(tree.Exists("kelvex.conf.old"));
        return;
    }
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].text, "The settings file that could not be read was kept as\n" +
                                         tree.Path("kelvex.conf.old"));
    EXPECT_EQ(sink.messages[1].caption, ApplicationName());
    EXPECT_EQ(sink.messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[1].owner, nullptr);
    // The kept copy is byte for byte, zeros and invalid bytes included.
    EXPECT_EQ(tree.Read("kelvex.conf.old"), std::string(text, GetParam().size));
}

// The size of a literal without its final zero: the binary cases hold zeros of their own.
#define FAILED_VERSION_CASE(name, text) \
    FailedVersionCase { name, text, sizeof(text) - 1 }

// Each case fails for a single reason: the section or key in another case, version 0804, no
// section, a byte order mark before the section, a trailing letter, binary bytes, invalid UTF-8
// inside the value, or a new line inside the section name.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedVersion,
    ::testing::Values(
        FailedVersionCase{"NoFile", nullptr, 0}, FAILED_VERSION_CASE("EmptyFile", ""),
        FAILED_VERSION_CASE("SectionInOtherCase", "[General]\r\nversion = 0803\r\nextra = 1\r\n"),
        FAILED_VERSION_CASE("OtherVersion", "[general]\r\nversion = 0804\r\nextra = 1\r\n"),
        FAILED_VERSION_CASE("KeyInOtherCase", "[general]\r\nVersion = 0803\r\n"),
        FAILED_VERSION_CASE("NoSection", "version = 0803\r\n"),
        FAILED_VERSION_CASE("ByteOrderMark", "\xEF\xBB\xBF[general]\r\nversion = 0803\r\n"),
        FAILED_VERSION_CASE("TrailingLetter", "[general]\r\nversion = 0803x\r\n"),
        FAILED_VERSION_CASE("Binary",
                            "\x7F"
                            "ELF\x02\x01\x01\0\0\0\xFF\xFE[general]\0version = 0803"),
        FAILED_VERSION_CASE("InvalidUtf8",
                            "[general]\r\nversion = 08\xC3\x28"
                            "03\r\npath = /h\xFFme\r\n"),
        FAILED_VERSION_CASE("NewlineInSectionName",
                            "[gen\neral]\r\nversion = 0803\r\npath = c:\\work\r\n")),
    [](const auto& test) { return std::string(test.param.name); });

#undef FAILED_VERSION_CASE

TEST(SettingsStartup, MatchingVersionKeepsTheFileAsItIs) {
    TempTree tree;
    // LF line ends and no blanks around "=" are still accepted.
    const std::string text = "[general]\nversion=0803\n[purge]\nrename = 1\n";
    tree.File("kelvex.conf", text);
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;

    EXPECT_TRUE(StartUpSettings(config, sink));

    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(tree.Read("kelvex.conf"), text);
    EXPECT_EQ(config.GetString("purge", "rename"), "1");
    // A missing key reads as -1, so the defaults were not merged into an accepted file.
    EXPECT_EQ(config.GetInt("purge", "versions"), -1);  // missing keys are not filled in
    EXPECT_EQ(config.GetString("general", "path"), "");
}

TEST(SettingsStartup, UnwritableLocationStillGivesTheDefaultsInMemory) {
    TempTree tree;
    // The parent folder does not exist. StartUpSettings neither makes it nor shows a second
    // message when the default file cannot be written.
    CConfigFile config = CConfigFile::AtPath(tree.Path("missing/kelvex.conf"));
    RecordingSink sink;
    EXPECT_FALSE(StartUpSettings(config, sink));
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(config.GetString("general", "path"), DefaultWorkingDirectory());
    EXPECT_FALSE(tree.Exists("missing"));
}

// A settings folder that cannot hold the file is said once, and the program goes on with the
// defaults in memory: no version message, nothing read from or written to any other place.
TEST(SettingsStartup, RefusedSettingsFolderIsSaidAndNothingIsWritten) {
    testing::TempProfile profile;
    // ".morvik" is a plain file holding valid settings text, so reading or overwriting it would
    // show in the checks below.
    profile.File(".morvik", "[general]\r\nversion = 0803\r\n");
    RecordingSink sink;

    CConfigFile config = StartUpSettingsFile(std::string(kSettingsFileName), sink);

    ASSERT_EQ(sink.messages.size(), 1u);
    const MessageRequest& message = sink.messages[0];
    EXPECT_EQ(message.text, "The settings folder\n" + profile.Root() + kPathSeparator +
                                ".morvik\nis not a folder.\nThe settings start from the "
                                "defaults and are not saved.");
    EXPECT_EQ(message.caption, ApplicationName());
    // A refusal is a warning, unlike the plain version message.
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(message.owner, nullptr);
    EXPECT_EQ(config.Path(), "");
    EXPECT_EQ(config.GetString("general", "path"), DefaultWorkingDirectory());
    // With an empty path nothing can be saved.
    EXPECT_FALSE(config.Save());
    EXPECT_EQ(profile.Read(".morvik"), "[general]\r\nversion = 0803\r\n");
}

TEST(SettingsStartup, UsableSettingsFolderStartsUpAsBefore) {
    testing::TempProfile profile;
    RecordingSink sink;
    // A fresh profile has no file, so the folder is made, the version message is shown and the
    // default file is written.
    const CConfigFile config = StartUpSettingsFile(std::string(kSettingsFileName), sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, std::string(kIncompatibleSettingsText));
    EXPECT_EQ(profile.Read(".morvik/kelvex.conf"), DefaultFile());
    EXPECT_EQ(config.Path(),
              profile.Root() + kPathSeparator + ".morvik" + kPathSeparator + "kelvex.conf");
}

TEST(SettingsStartup, ApplicationNameIsTheProgramFileName) {
    // The caption comes from the running executable's name, which is this test program.
    EXPECT_EQ(ApplicationName(), "test_settings");
}

}  // namespace
}  // namespace kelvex
