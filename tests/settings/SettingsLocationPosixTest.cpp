/*
 * Tests on POSIX how LocateSettingsFile puts the settings file in a ".morvik" folder under the
 * profile folder. It makes the folder when it is missing, and otherwise refuses it with a reason
 * and an empty path. ProbeDirectory sorts whatever stands at a path into a DirectoryState, and
 * EnsureDirectory makes a chain of folders. ProfileFolder picks a non-empty USERPROFILE over HOME,
 * and a CConfigFile built from a bare file name lands in that profile. ScopedVariable changes an
 * environment variable for one block and puts it back at its end, so no test sees another test's
 * environment.
 */
#include "settings/SettingsLocation.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/DirectoryState.h"
#include "platform/process/ProfileFolder.h"
#include "settings/CConfigFile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

TEST(SettingsLocation, MakesTheSettingsFolderAndItsMissingParents) {
    TempTree tree;
    // Neither "home" nor "home/user" exists yet, so the expected path shows that the profile and
    // ".morvik" were both made.
    const std::string profile = tree.Path("home/user");
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", profile, ProbeDirectory).path,
              profile + "/.morvik/kelvex.conf");
    // Checks that the folder really stands on disk and is writable, not only that the path text
    // was computed.
    EXPECT_TRUE(IsWritableDirectory(profile + "/.morvik"));
}

TEST(SettingsLocation, LeavesExistingParentsAsTheyAre) {
    TempTree tree;
    tree.Folder("home");
    ::chmod(tree.Path("home").c_str(), 0700);
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", tree.Path("home"), ProbeDirectory).path,
              tree.Path("home/.morvik/kelvex.conf"));
    struct stat info {};
    ASSERT_EQ(::stat(tree.Path("home").c_str(), &info), 0);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// The tests run as root, where a folder without write permission is still writable: the
// unwritable folder is stood for by a probe that says so, the other unusable folders are
// real. None of them sends the file to the current directory, and none is written through.
TEST(SettingsLocation, UnusableSettingsFolderIsRefusedWithItsReason) {
    TempTree tree;
    tree.Folder("refused/.morvik");
    tree.File("file/.morvik", "not a folder");
    tree.Folder("elsewhere");
    tree.Link("link/.morvik", tree.Path("elsewhere"));
    tree.Link("dangling/.morvik", tree.Path("nowhere"));
    tree.File("notafolder", "x");

    std::vector<std::string> probed;
    // Records every path it is asked about and answers Unusable each time, standing for a folder
    // that exists but cannot be written.
    const DirectoryStateProbe refuseAll = [&probed](const std::string& path) {
        probed.push_back(path);
        return DirectoryState::Unusable;
    };
    const SettingsFileLocation refused =
        LocateSettingsFile("kelvex.conf", tree.Path("refused"), refuseAll);
    EXPECT_EQ(refused.path, "");
    EXPECT_EQ(refused.refusal, "The settings folder\n" + tree.Path("refused/.morvik") +
                                   "\ncannot be made or written.\nThe settings start from the "
                                   "defaults and are not saved.");
    // Exactly one probe, of ".morvik" itself: the profile folder is not probed, and nothing is
    // asked twice.
    EXPECT_EQ(probed, (std::vector<std::string>{tree.Path("refused/.morvik")}));

    // Each profile name is paired with the reason that ends its refusal. A dangling link counts as
    // a link even though its target is missing. "notafolder" is a plain file, so no folder can be
    // made below it.
    const struct {
        const char* profile;
        const char* reason;
    } cases[] = {{"file", "\nis not a folder."},
                 {"link", "\nis a link or junction, not a plain folder."},
                 {"dangling", "\nis a link or junction, not a plain folder."},
                 {"notafolder", "\ncannot be made or written."}};
    for (const auto& test : cases) {
        const SettingsFileLocation location =
            LocateSettingsFile("kelvex.conf", tree.Path(test.profile), ProbeDirectory);
        EXPECT_EQ(location.path, "") << test.profile;
        // Only part of the message is checked: the profile name, "/.morvik" and the reason. The
        // full message also holds the tree's root.
        EXPECT_NE(location.refusal.find(std::string(test.profile) + "/.morvik" + test.reason),
                  std::string::npos)
            << location.refusal;
    }
    // The dangling link's target is still missing, so nothing was made through the link.
    EXPECT_FALSE(tree.Exists("nowhere"));
    EXPECT_EQ(tree.Read("file/.morvik"), "not a folder");
    // With no profile there is no path, rather than a bare file name.
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", std::nullopt, ProbeDirectory).path, "");
}

TEST(SettingsLocation, ProbeDirectoryTellsWhatStandsThere) {
    TempTree tree;
    tree.Folder("folder");
    tree.File("file");
    tree.Link("link", tree.Path("folder"));
    EXPECT_EQ(ProbeDirectory(tree.Path("folder")), DirectoryState::Usable);
    // A trailing slash still names the same usable folder.
    EXPECT_EQ(ProbeDirectory(tree.Path("folder/")), DirectoryState::Usable);
    EXPECT_EQ(ProbeDirectory(tree.Path("missing")), DirectoryState::Missing);
    EXPECT_EQ(ProbeDirectory(tree.Path("file")), DirectoryState::NotADirectory);
    EXPECT_EQ(ProbeDirectory(tree.Path("link")), DirectoryState::Link);
    // With a trailing slash the link is still reported as Link, not as the folder it points to.
    EXPECT_EQ(ProbeDirectory(tree.Path("link/")), DirectoryState::Link);
    // A path below a plain file is Unusable, not Missing.
    EXPECT_EQ(ProbeDirectory(tree.Path("file/below")), DirectoryState::Unusable);
}

TEST(SettingsLocation, EnsureDirectoryAcceptsATrailingSlash) {
    TempTree tree;
    // Makes both "a" and "b" although the path ends with a slash.
    EXPECT_TRUE(EnsureDirectory(tree.Path("a/b/")));
    EXPECT_TRUE(IsWritableDirectory(tree.Path("a/b")));
}

// Changes an environment variable for the life of the object.
class ScopedVariable {
public:
    // Saves the old value before changing anything, and a null value unsets the variable. Only the
    // name pointer is kept, so the name must outlive the object; the literals used here do.
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Copying is deleted so that exactly one destructor puts each variable back.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // Restores the saved value, or unsets the variable if it was unset at construction. Objects in
    // one block are destroyed in reverse order.
    ~ScopedVariable() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    // Empty means the variable was unset at construction, which is kept apart from a set but empty
    // value.
    std::optional<std::string> m_old;
};

TEST(SettingsLocation, ProfileFolderPrefersANonEmptyUserProfileOverHome) {
    {
        ScopedVariable profile("USERPROFILE", "/profile");
        ScopedVariable home("HOME", "/home/u");
        EXPECT_EQ(ProfileFolder(), "/profile");
    }
    {
        // An empty USERPROFILE counts as unset, so HOME is used.
        ScopedVariable profile("USERPROFILE", "");
        ScopedVariable home("HOME", "/home/u");
        EXPECT_EQ(ProfileFolder(), "/home/u");
    }
    {
        ScopedVariable profile("USERPROFILE", nullptr);
        ScopedVariable home("HOME", "");
        // An empty HOME with USERPROFILE unset gives no profile at all.
        EXPECT_EQ(ProfileFolder(), std::nullopt);
    }
}

TEST(SettingsLocation, StoreBuiltWithAFileNameLivesInTheProfile) {
    TempTree tree;
    {
        // The tree outlives this block, so the pointer stays valid while the variable is set.
        ScopedVariable profile("USERPROFILE", tree.Root().c_str());
        EXPECT_EQ(CConfigFile("kelvex.conf").Path(), tree.Path(".morvik/kelvex.conf"));
    }
    {
        ScopedVariable profile("USERPROFILE", nullptr);
        ScopedVariable home("HOME", nullptr);
        // With neither variable set, the store has an empty path and so no file.
        EXPECT_EQ(CConfigFile("kelvex.conf").Path(), "");
    }
}

}  // namespace
}  // namespace kelvex
