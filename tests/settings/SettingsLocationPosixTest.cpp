#include "settings/SettingsLocation.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Directories.h"
#include "platform/ProfileFolder.h"
#include "settings/CConfigFile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

TEST(SettingsLocation, MakesTheSettingsFolderAndItsMissingParents) {
    TempTree tree;
    const std::string profile = tree.Path("home/user");
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", profile, IsWritableDirectory),
              profile + "/.morvik/kelvex.conf");
    EXPECT_TRUE(IsWritableDirectory(profile + "/.morvik"));
}

TEST(SettingsLocation, LeavesExistingParentsAsTheyAre) {
    TempTree tree;
    tree.Folder("home");
    ::chmod(tree.Path("home").c_str(), 0700);
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", tree.Path("home"), IsWritableDirectory),
              tree.Path("home/.morvik/kelvex.conf"));
    struct stat info {};
    ASSERT_EQ(::stat(tree.Path("home").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// The tests run as root, where a folder without write permission is still writable: the
// unwritable folder is stood for by a probe that refuses it, the other unusable folders
// are real.
TEST(SettingsLocation, UnusableSettingsFolderFallsBackToTheBareFileName) {
    TempTree tree;
    tree.Folder("refused/.morvik");
    tree.File("file/.morvik", "not a folder");
    tree.Folder("elsewhere");
    tree.Link("link/.morvik", tree.Path("elsewhere"));
    tree.File("notafolder", "x");

    std::vector<std::string> probed;
    const DirectoryProbe refuseAll = [&probed](const std::string& path) {
        probed.push_back(path);
        return false;
    };
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", tree.Path("refused"), refuseAll), "kelvex.conf");
    EXPECT_EQ(probed, (std::vector<std::string>{tree.Path("refused/.morvik"),
                                                tree.Path("refused/.morvik")}));

    for (const char* profile : {"file", "link", "notafolder"}) {
        EXPECT_EQ(LocateSettingsFile("kelvex.conf", tree.Path(profile), IsWritableDirectory),
                  "kelvex.conf")
            << profile;
    }
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", std::nullopt, IsWritableDirectory), "kelvex.conf");
}

TEST(SettingsLocation, EnsureDirectoryAcceptsATrailingSlash) {
    TempTree tree;
    EXPECT_TRUE(EnsureDirectory(tree.Path("a/b/")));
    EXPECT_TRUE(IsWritableDirectory(tree.Path("a/b")));
}

// Changes an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SettingsLocation, ProfileFolderPrefersANonEmptyUserProfileOverHome) {
    {
        ScopedVariable profile("USERPROFILE", "/profile");
        ScopedVariable home("HOME", "/home/u");
        EXPECT_EQ(ProfileFolder(), "/profile");
    }
    {
        ScopedVariable profile("USERPROFILE", "");
        ScopedVariable home("HOME", "/home/u");
        EXPECT_EQ(ProfileFolder(), "/home/u");
    }
    {
        ScopedVariable profile("USERPROFILE", nullptr);
        ScopedVariable home("HOME", "");
        EXPECT_EQ(ProfileFolder(), std::nullopt);
    }
}

TEST(SettingsLocation, StoreBuiltWithAFileNameLivesInTheProfile) {
    TempTree tree;
    {
        ScopedVariable profile("USERPROFILE", tree.Root().c_str());
        EXPECT_EQ(CConfigFile("kelvex.conf").Path(), tree.Path(".morvik/kelvex.conf"));
    }
    {
        ScopedVariable profile("USERPROFILE", nullptr);
        ScopedVariable home("HOME", nullptr);
        EXPECT_EQ(CConfigFile("kelvex.conf").Path(), "kelvex.conf");
    }
}

}  // namespace
}  // namespace kelvex
