#include "settings/PlatformVariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kelvex {
namespace {

// Sets HOME for one test and puts the old value back.
class HomeVariable {
public:
    explicit HomeVariable(const char* value) {
        if (const char* old = std::getenv("HOME")) m_old = old;
        if (value != nullptr) {
            ::setenv("HOME", value, 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    ~HomeVariable() {
        if (m_old) {
            ::setenv("HOME", m_old->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    std::optional<std::string> m_old;
};

TEST(PlatformVariants, TheLinuxBuildStartsInTheHomeFolder) {
    const HomeVariable home("/home/anna");
    EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Linux), "/home/anna");
}

TEST(PlatformVariants, WithoutAHomeFolderTheLinuxBuildStartsFromAnEmptyField) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const HomeVariable home(value);
        EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Linux), "");
    }
}

TEST(PlatformVariants, TheWindowsBuildKeepsItsOwnDefaultWhateverHomeSays) {
    const HomeVariable home("/home/anna");
    EXPECT_EQ(DefaultWorkingDirectory(TargetPlatform::Windows), "c:\\PurgeDirectory");
}

TEST(PlatformVariants, EachBuildSpeaksOfItsOwnContextMenu) {
    EXPECT_STREQ(kWindowsShellEntryTexts.groupTitle,
                 "Add Kelvex to explorer right-mousebutton menu (Administrators only)");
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
