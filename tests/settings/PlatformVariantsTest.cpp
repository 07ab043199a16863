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
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const testing::ScopedVariable home("HOME", value);
        EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Linux), "");
    }
}
#endif

TEST(PlatformVariants, TheWindowsBuildKeepsItsOwnDefaultWhateverHomeSays) {
    const testing::ScopedVariable home("HOME", "/home/anna");
    EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Windows), "c:\\PurgeDirectory");
}

TEST(PlatformVariants, EachBuildSpeaksOfItsOwnContextMenu) {
    EXPECT_STREQ(kWindowsShellEntryTexts.groupTitle,
                 "Add Kelvex to explorer right-mousebutton menu (for your user)");
    EXPECT_STREQ(kWindowsShellEntryTexts.checkBoxText, "Add/remove registry keys");
    EXPECT_STREQ(kWindowsShellEntryTexts.addedText,
                 "Function successfully added. Right-click on a directory in the explorer to "
                 "Purge the specific dir to 1 version.");
    EXPECT_STREQ(kWindowsShellEntryTexts.removedText, "Registry keys successfully removed.");

    EXPECT_STREQ(kLinuxShellEntryTexts.groupTitle, "Add Kelvex to the file manager's folder menu");
    EXPECT_STREQ(kLinuxShellEntryTexts.checkBoxText, "Add/remove menu entry");
    EXPECT_STREQ(kLinuxShellEntryTexts.addedText,
                 "Menu entry added. Right-click a folder in Dolphin, Nautilus or Nemo to purge it "
                 "to 1 version.");
    EXPECT_STREQ(kLinuxShellEntryTexts.removedText, "Menu entry removed.");
}

}  // namespace
}  // namespace kelvex
