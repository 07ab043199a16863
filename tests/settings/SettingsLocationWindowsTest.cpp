// The settings folder on a real disk: Windows marks folders hidden, compressed or not
// content-indexed, and Wine marks every name that begins with a dot hidden.
#include "settings/SettingsLocation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/WideText.h"
#include "settings/CConfigFile.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

DWORD Attributes(const std::string& path) {
    return ::GetFileAttributesW(SystemPath(path).value().c_str());
}

TEST(WindowsSettingsFolder, HiddenAndNotIndexedFolderHoldsTheSettingsFile) {
    testing::TempTree profile;
    const std::string folder = profile.Root() + "\\.morvik";
    profile.Folder(".morvik");
    ASSERT_TRUE(::SetFileAttributesW(SystemPath(folder).value().c_str(),
                                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    // Wine keeps the hidden mark only; either way the folder is more than a bare directory.
    const DWORD attributes = Attributes(folder);
    ASSERT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    testing::ScopedVariable profileVariable{"USERPROFILE", profile.Root().c_str()};

    CConfigFile config(std::string{kSettingsFileName});
    EXPECT_EQ(config.Path(), folder + "\\kelvex.conf");
    config.SetValue("safety", "trash", "1");
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(profile.Read(".morvik/kelvex.conf"), "[safety]\r\ntrash = 1\r\n\r\n");
    // The folder is the user's: its attributes stay as they were.
    EXPECT_EQ(Attributes(folder), attributes);
}

TEST(WindowsSettingsFolder, ProbeDirectoryReadsTheRealAttributes) {
    testing::TempTree tree;
    const std::string root = tree.Root() + "\\";
    for (const DWORD extra : {DWORD{0}, DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_ARCHIVE},
                              DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM}}) {
        const std::string folder = root + "folder" + std::to_string(extra);
        tree.Folder("folder" + std::to_string(extra));
        if (extra != 0) ::SetFileAttributesW(SystemPath(folder).value().c_str(), extra);
        EXPECT_EQ(ProbeDirectory(folder), DirectoryState::Usable) << extra;
    }
    tree.File("file");
    EXPECT_EQ(ProbeDirectory(root + "file"), DirectoryState::NotADirectory);
    EXPECT_EQ(ProbeDirectory(root + "missing"), DirectoryState::Missing);
    EXPECT_EQ(ProbeDirectory(root + "missing\\below"), DirectoryState::Missing);
    EXPECT_EQ(LocateSettingsFile("kelvex.conf", tree.Root(), ProbeDirectory).path,
              root + ".morvik\\kelvex.conf");
}

}  // namespace
}  // namespace kelvex
