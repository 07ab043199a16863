/*
 * Checks the folder each target platform starts in by default, and the context-menu wording each
 * build shows. ScopedVariable sets HOME for the length of one test. The Linux default follows
 * HOME, while the Windows default ignores it.
 */
#include "settings/PlatformVariants.h"

#include <gtest/gtest.h>

#include "support/ScopedVariable.h"

namespace kelvex {
namespace {

TEST(PlatformVariants, TheLinuxBuildStartsInTheHomeFolder) {
    const testing::ScopedVariable home("HOME", "/home/anna");
    EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Linux), "/home/anna");
}

#ifdef _WIN32
// HOME alone names the home folder on Windows; POSIX systems ask the password database too
// (PlatformVariantsPosixTest.cpp).
TEST(PlatformVariants, WithoutAHomeFolderTheLinuxBuildStartsFromAnEmptyField) {
    // A null value leaves HOME unset, and an empty string sets it empty. Both must leave the field
    // empty.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const testing::ScopedVariable home("HOME", value);
        EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Linux), "");
    }
}
#endif

TEST(PlatformVariants, TheWindowsBuildKeepsItsOwnDefaultWhateverHomeSays) {
    // HOME is set here only to show that the Windows default never reads it.
    const testing::ScopedVariable home("HOME", "/home/anna");
    EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Windows), "c:\\PurgeDirectory");
}

TEST(PlatformVariants, EachBuildSpeaksOfItsOwnContextMenu) {
    // The two word tables are compared field by field, so each build's wording is checked on its
    // own.
    EXPECT_STREQ(kWindowsWords.shellEntryGroup,
                 "Add Kelvex to explorer right-mousebutton menu (for your user)");
    EXPECT_STREQ(kWindowsWords.shellEntryCheckBox, "Add/remove registry keys");
    EXPECT_STREQ(kWindowsWords.shellEntryAdded,
                 "Function successfully added. Right-click on a directory in the explorer to "
                 "Purge the specific dir to 1 version.");
    EXPECT_STREQ(kWindowsWords.shellEntryRemoved, "Registry keys successfully removed.");

    EXPECT_STREQ(kLinuxWords.shellEntryGroup, "Add Kelvex to the file manager's folder menu");
    EXPECT_STREQ(kLinuxWords.shellEntryCheckBox, "Add/remove menu entry");
    EXPECT_STREQ(kLinuxWords.shellEntryAdded,
                 "Menu entry added. Right-click a folder in Dolphin, Nautilus or Nemo to purge it "
                 "to 1 version.");
    EXPECT_STREQ(kLinuxWords.shellEntryRemoved, "Menu entry removed.");
}

}  // namespace
}  // namespace kelvex
