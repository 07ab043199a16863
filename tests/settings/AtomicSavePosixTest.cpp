/*
 * On POSIX, saving a store whose path is a symbolic link must write new content into the file the
 * link names and leave the link in place. The rewritten file must also keep the permission bits it
 * had before the save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "settings/CConfigFile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

const std::string kOldText = "[general]\r\nversion = 0803\r\npath = /old\r\n\r\n";

TEST(AtomicSave, KeepsPermissionBitsAndWritesThroughALink) {
    TempTree tree;
    tree.File("real.conf", kOldText);
    ::chmod(tree.Path("real.conf").c_str(), 0600);
    tree.Link("kelvex.conf", "real.conf");
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("a", "x", "1");

    ASSERT_TRUE(config.Save());
    EXPECT_EQ(tree.Entries(), (std::set<std::string>{"kelvex.conf", "real.conf"}));
    EXPECT_EQ(tree.Read("real.conf"), "[a]\r\nx = 1\r\n\r\n");
    struct stat info {};
    ASSERT_EQ(::lstat(tree.Path("kelvex.conf").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(tree.Path("real.conf").c_str(), &info), 0);
    // Masking with 07777 drops the file-type bits, so only the permission, setuid, setgid and
    // sticky bits are compared against 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace kelvex
