// Where the settings file goes for each kind of entry named ".morvik" in the profile. The
// entry's Windows attributes are given to a probe; a case without them asks the disk.
#include "settings/SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/files/PathSeparators.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

// Attribute bits that the cases combine with kFolder. None of them, alone or combined, stops a
// folder from being used.
constexpr std::uint32_t kReadOnly = 0x1;
constexpr std::uint32_t kHidden = 0x2;
constexpr std::uint32_t kArchive = 0x20;
constexpr std::uint32_t kCompressed = 0x800;
constexpr std::uint32_t kNotContentIndexed = 0x2000;

// A case with attributes is answered by DirectoryStateOfAttributes without touching the disk.
struct LocationCase {
    const char* name;
    std::optional<std::uint32_t> attributes;  // nothing: the disk answers
    const char* refusal;                      // the reason given; nullptr: located
};

// Prints only the name, so gtest's messages name the failing case instead of dumping the struct's
// bytes.
void PrintTo(const LocationCase& test, std::ostream* out) { *out << test.name; }

class SettingsFolder : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SettingsFolder, IsUsedWhenItIsARealDirectoryAndRefusedOtherwise) {
    const LocationCase& test = GetParam();
    testing::TempTree profile;
    // The one path the probe may be asked about, built with this platform's separator.
    const std::string folder = profile.Root() + kPathSeparator + ".morvik";
    int probes = 0;
    // Fails if the locator probes any other path, and counts the calls. A case without attributes
    // falls through to the real disk.
    const DirectoryStateProbe probe = [&](const std::string& path) {
        EXPECT_EQ(path, folder);
        ++probes;
        return test.attributes ? DirectoryStateOfAttributes(*test.attributes)
                               : ProbeDirectory(path);
    };

    const SettingsFileLocation location = LocateSettingsFile("kelvex.conf", profile.Root(), probe);

    // A located file is the folder plus the file name and comes with an empty refusal.
    if (test.refusal == nullptr) {
        EXPECT_EQ(location.path, folder + kPathSeparator + "kelvex.conf");
        EXPECT_EQ(location.refusal, "");
    } else {
        // Never the bare name, which the current directory would take.
        EXPECT_EQ(location.path, "");
        EXPECT_EQ(location.refusal,
                  "The settings folder\n" + folder + test.refusal +
                      "\nThe settings start from the defaults and are not saved.");
    }
    // Only a missing folder is made; whatever stands there otherwise is left alone.
    EXPECT_EQ(profile.Exists(".morvik"), !test.attributes.has_value());
    // More than one probe is allowed, for example asking again after the folder has been made.
    EXPECT_GE(probes, 1);
}

// The directory bit. Cases without it are files, whatever else is set.
constexpr std::uint32_t kFolder = kDirectoryAttribute;
// Any entry with the reparse-point bit gets this reason, with or without the directory bit.
constexpr char kLink[] = "\nis a link or junction, not a plain folder.";

// Only MissingIsMade asks the disk, and it is the only case that leaves a ".morvik" entry in the
// profile. An attribute word of 0 counts as a file.
INSTANTIATE_TEST_SUITE_P(
    Entries, SettingsFolder,
    ::testing::Values(
        LocationCase{"MissingIsMade", std::nullopt, nullptr},
        LocationCase{"PlainFolder", kFolder, nullptr},
        LocationCase{"Hidden", kFolder | kHidden, nullptr},
        LocationCase{"Compressed", kFolder | kCompressed, nullptr},
        LocationCase{"HiddenNotIndexed", kFolder | kHidden | kNotContentIndexed, nullptr},
        LocationCase{"ArchiveReadOnly", kFolder | kArchive | kReadOnly, nullptr},
        LocationCase{"Junction", kFolder | kReparsePointAttribute, kLink},
        LocationCase{"HiddenJunction", kFolder | kHidden | kReparsePointAttribute, kLink},
        LocationCase{"FileLink", kArchive | kReparsePointAttribute, kLink},
        LocationCase{"File", kArchive, "\nis not a folder."},
        LocationCase{"BareFile", 0, "\nis not a folder."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SettingsFolder, ThatCannotBeMadeOrNoProfileIsRefused) {
    testing::TempTree profile;
    // Says Missing whatever is on disk, so the locator can never see the folder as usable and
    // gives the cannot-be-made reason.
    const DirectoryStateProbe neverThere = [](const std::string&) {
        return DirectoryState::Missing;
    };
    const SettingsFileLocation unmade =
        LocateSettingsFile("kelvex.conf", profile.Root() + kPathSeparator + "p", neverThere);
    EXPECT_EQ(unmade.path, "");
    EXPECT_NE(unmade.refusal.find("\ncannot be made or written."), std::string::npos);

    // Both no profile and an empty profile string give the same no-profile message.
    for (const std::optional<std::string>& none : {std::optional<std::string>(), {""}}) {
        const SettingsFileLocation located =
            LocateSettingsFile("kelvex.conf", none, ProbeDirectory);
        EXPECT_EQ(located.path, "");
        EXPECT_EQ(located.refusal,
                  "No user profile folder is set, so the settings have no folder.\n"
                  "The settings start from the defaults and are not saved.");
    }
}

}  // namespace
}  // namespace kelvex
