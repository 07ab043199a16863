/*
 * Tests SettingsSummaryText byte for byte against a store built from DefaultSettings with changes
 * for each case. DefaultsWith takes the defaults in order, replaces or drops the ones named
 * "section/key", and then adds safety keys, which have no defaults. The cases show that recursion,
 * preview and trash count only when their value is exactly "1". Values are printed as stored, and
 * the delete and custom sections never appear. Days "0" gives the skip line in place of a days
 * line. The renaming line needs rename "1" and versions one: "01x" counts, "2" does not. It also
 * appears with days "00" but not with days "7".
 */
#include "settings/SettingsSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/PlatformWords.h"
#include "settings/SettingsStartup.h"

namespace kelvex {
namespace {

// Note the blank after the opening quote, the tab after the versions label and CRLF between lines.
const std::string kDefaultSummary =
    "General settings\r\n . Working Directory: ' c:\\PurgeDirectory' without subdirectories"
    "\r\n\r\nPurge settings\r\n . Versions to keep:\t10\r\n . Skipping days-to-keep check";

struct SummaryCase {
    const char* name;
    // Changes to the default settings: (section, key, value); a null value removes the key
    // by building the store without it.
    std::vector<std::pair<std::string, const char*>> changes;
    std::string expected;
};

// The defaults with the working directory of the Windows build, and `changes`.
CConfigFile DefaultsWith(std::vector<std::pair<std::string, const char*>> changes) {
    // Put first, so a case's own change to general/path, applied later in the loop, wins over it.
    changes.insert(changes.begin(), {"general/path", "c:\\PurgeDirectory"});
    // An empty path keeps the store in memory only.
    CConfigFile config = CConfigFile::AtPath("");
    for (const SettingDefault& setting : DefaultSettings()) {
        std::string value(setting.value);
        bool present = true;
        // Every change naming this setting is applied in order, so the last one wins. A null value
        // leaves the key out.
        for (const auto& [where, changed] : changes) {
            if (where != std::string(setting.section) + "/" + std::string(setting.key)) continue;
            present = changed != nullptr;
            if (present) value = changed;
        }
        if (present) config.SetValue(std::string(setting.section), std::string(setting.key), value);
    }
    // The safety settings have no default: they are only added.
    for (const auto& [where, changed] : changes) {
        // substr(7) drops the seven characters of "safety/", leaving the key.
        if (where.starts_with("safety/") && changed != nullptr) {
            config.SetValue("safety", where.substr(7), changed);
        }
    }
    return config;
}

void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }

class Summary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, IsBuiltByteForByte) {
    EXPECT_EQ(SettingsSummaryText(DefaultsWith(GetParam().changes)), GetParam().expected);
}

// Pieces from which the expected texts are assembled: the head, the versions label and the skip
// line.
const std::string kHead = "General settings\r\n . Working Directory: ' c:\\PurgeDirectory'";
const std::string kPurge = "\r\n\r\nPurge settings\r\n . Versions to keep:\t";
const std::string kSkip = "\r\n . Skipping days-to-keep check";

INSTANTIATE_TEST_SUITE_P(
    Settings, Summary,
    ::testing::Values(
        SummaryCase{"Defaults", {}, kDefaultSummary},
        SummaryCase{"Subdirectories",
                    {{"recursion/enabled", "1"}},
                    kHead + " with subdirectories" + kPurge + "10" + kSkip},
        SummaryCase{"RecursionNotExactlyOne",
                    {{"recursion/enabled", "yes"}},
                    kHead + " without subdirectories" + kPurge + "10" + kSkip},
        SummaryCase{"RecursionAbsent",
                    {{"recursion/enabled", nullptr}},
                    kHead + " without subdirectories" + kPurge + "10" + kSkip},
        SummaryCase{"PathAbsent",
                    {{"general/path", nullptr}},
                    "General settings\r\n . Working Directory: ' ' without subdirectories" +
                        kPurge + "10" + kSkip},
        SummaryCase{"RenameWithValue",
                    {{"purge/versions", "1"}, {"purge/rename", "1"}},
                    kHead + " without subdirectories" + kPurge + "1" + kSkip +
                        "\r\n . Renaming last version to .1"},
        SummaryCase{"RenameWithEmptyValue",
                    {{"purge/versions", "1"}, {"purge/rename", "1"}, {"purge/rename_value", ""}},
                    kHead + " without subdirectories" + kPurge + "1" + kSkip +
                        "\r\n . Removing the dot number extension"},
        SummaryCase{"RenameNeedsExactlyOneVersion",
                    {{"purge/versions", "2"}, {"purge/rename", "1"}},
                    kHead + " without subdirectories" + kPurge + "2" + kSkip},
        SummaryCase{"DaysTwoZeros",
                    {{"purge/versions", "1"}, {"purge/rename", "1"}, {"purge/days", "00"}},
                    kHead + " without subdirectories" + kPurge + "1" +
                        "\r\n . Days to keep:\t\t00\r\n . Renaming last version to .1"},
        SummaryCase{"DaysSet",
                    {{"purge/versions", "1"}, {"purge/rename", "1"}, {"purge/days", "7"}},
                    kHead + " without subdirectories" + kPurge + "1" + "\r\n . Days to keep:\t\t7"},
        SummaryCase{"DaysAbsent",
                    {{"purge/days", nullptr}},
                    kHead + " without subdirectories" + kPurge + "10" + "\r\n . Days to keep:\t\t"},
        SummaryCase{"VersionsAbsent",
                    {{"purge/versions", nullptr}, {"purge/rename", "1"}},
                    kHead + " without subdirectories" + kPurge + kSkip},
        SummaryCase{"VersionsAsStored",
                    {{"purge/versions", "01x"}, {"purge/rename", "1"}},
                    kHead + " without subdirectories" + kPurge + "01x" + kSkip +
                        "\r\n . Renaming last version to .1"},
        SummaryCase{"PreviewOn",
                    {{"safety/preview", "1"}},
                    kDefaultSummary +
                        "\r\n\r\nSafety settings\r\n . Showing the files before removing them"},
        SummaryCase{"TrashOn",
                    {{"safety/trash", "1"}},
                    kDefaultSummary +
                        "\r\n\r\nSafety settings"
                        "\r\n . Moving files to " +
                        std::string(kWords.trash) + " instead of deleting them"},
        SummaryCase{"BothOnAfterRename",
                    {{"purge/versions", "1"},
                     {"purge/rename", "1"},
                     {"safety/preview", "1"},
                     {"safety/trash", "1"}},
                    kHead + " without subdirectories" + kPurge + "1" + kSkip +
                        "\r\n . Renaming last version to .1\r\n\r\nSafety settings"
                        "\r\n . Showing the files before removing them"
                        "\r\n . Moving files to " +
                        std::string(kWords.trash) + " instead of deleting them"},
        SummaryCase{"SafetyOffOrNotExactlyOne",
                    {{"safety/preview", "0"}, {"safety/trash", "yes"}},
                    kDefaultSummary},
        SummaryCase{"DeleteAndCustomNeverShown",
                    {{"delete/bom", "yes"}, {"custom/count", "3"}},
                    kDefaultSummary}),
    [](const ::testing::TestParamInfo<SummaryCase>& param) { return param.param.name; });

// ResetToDefaults must undo the changed versions value. The path is then set to the one
// kDefaultSummary expects.
TEST(Summary, DefaultSettingsAfterResetGiveTheDefaultText) {
    CConfigFile config = CConfigFile::AtPath("");
    config.SetValue("purge", "versions", "1");
    ResetToDefaults(config);
    config.SetValue("general", "path", "c:\\PurgeDirectory");
    EXPECT_EQ(SettingsSummaryText(config), kDefaultSummary);
}

}  // namespace
}  // namespace kelvex
