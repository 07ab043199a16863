/*
 * Checks three things: how mount table text becomes directories and file-system types, how a list
 * of mounts becomes the root folders offered with a drive type each, and that local or missing
 * paths are not reported as network file systems. ListRootFolders is given the directory and type
 * pairs directly, so its rules are tested apart from the parser.
 */
#include "platform/files/Mounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/NetworkFileSystem.h"

namespace kelvex {
namespace {

TEST(MountTable, ReadsMountPointAndTypeAndDecodesTheKernelsEscapes) {
    // The input has six lines. The fourth has too few fields and the fifth is empty, so both are
    // dropped and four mounts remain. The last line has no trailing line feed and still counts.
    const std::vector<MountPoint> mounts = ParseMountTable(
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
        "server:/x /mnt/tab\\011new\\012line\\134back nfs4 rw 0 0\n"
        "broken-line\n"
        "\n"
        "tmpfs /run tmpfs rw 0 0");
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[0].directory, "/");
    EXPECT_EQ(mounts[0].fileSystemType, "ext4");
    // The table's octal escape \040 decodes to a space.
    EXPECT_EQ(mounts[1].directory, "/media/ann/USB STICK");
    // The escapes \011, \012 and \134 decode to a tab, a line feed and a backslash, so a directory
    // can hold characters the table itself cannot.
    EXPECT_EQ(mounts[2].directory, "/mnt/tab\tnew\nline\\back");
    EXPECT_EQ(mounts[3].directory, "/run");
}

TEST(RootFolders, AreTheRootAndTheMountsBelowTheMediaFoldersTyped) {
    const std::vector<RootFolder> roots = ListRootFolders({
        {"/", "ext4"},
        {"/home", "ext4"},
        {"/media", "tmpfs"},
        {"/mntx/other", "ext4"},
        {"/media/ann/USB", "vfat"},
        {"/run/media/ann/CARD", "exfat"},
        {"/mnt/data", "ext4"},
        {"/mnt/nfs", "nfs"},
        {"/mnt/nfs4", "nfs4"},
        {"/mnt/share", "cifs"},
        {"/mnt/smb", "smb3"},
        {"/media/ann/ssh", "fuse.sshfs"},
        {"/media/ann/CD", "iso9660"},
        {"/run/media/ann/BD", "udf"},
        {"/mnt/ram", "ramfs"},
        {"/mnt/tmp", "tmpfs"},
        {"/mnt/data", "nfs4"},  // mounted over the disk: the later mount is what is seen
    });
    // Order follows first appearance, so /mnt/data keeps its place but takes the nfs4 type of the
    // later mount. /home and /media itself are left out. /mntx/other is left out too, since a name
    // that only starts with mnt is not below /mnt.
    const std::vector<std::pair<std::string, DriveType>> expected{
        {"/", DriveType::Fixed},
        {"/media/ann/USB", DriveType::Removable},
        {"/run/media/ann/CARD", DriveType::Removable},
        {"/mnt/data", DriveType::Network},
        {"/mnt/nfs", DriveType::Network},
        {"/mnt/nfs4", DriveType::Network},
        {"/mnt/share", DriveType::Network},
        {"/mnt/smb", DriveType::Network},
        {"/media/ann/ssh", DriveType::Network},
        {"/media/ann/CD", DriveType::CdRom},
        {"/run/media/ann/BD", DriveType::CdRom},
        {"/mnt/ram", DriveType::RamDisk},
        {"/mnt/tmp", DriveType::Fixed},
    };
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i].path, expected[i].first);
        EXPECT_EQ(roots[i].type, expected[i].second) << roots[i].path;
    }
}

TEST(RootFolders, TheRootIsOfferedEvenWithoutAMountTable) {
    const std::vector<RootFolder> roots = ListRootFolders({});
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].path, "/");
}

TEST(NetworkFileSystem, LocalFoldersAndMissingPathsAreNotOnTheNetwork) {
    // /proc is local, and a path that does not exist answers false rather than failing.
    EXPECT_FALSE(IsOnNetworkFileSystem("/proc"));
    EXPECT_FALSE(IsOnNetworkFileSystem("/no/such/folder/anywhere"));
}

}  // namespace
}  // namespace kelvex
