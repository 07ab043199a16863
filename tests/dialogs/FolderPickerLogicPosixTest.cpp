// The folder picker on POSIX systems: the root folder and the mounted media as roots, folders
// and links to them as subfolders, and paths with slashes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/FolderPickerLogic.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Names = std::vector<std::string>;

// Collects each node's display text in order, so a whole level can be compared as one list.
Names Shown(const std::vector<FolderNode>& nodes) {
    Names shown;
    for (const FolderNode& node : nodes) shown.push_back(node.shown);
    return shown;
}

TEST(FolderPickerLogic, RootsAreTheRootAndTheMountedMediaWithTheirDriveImages) {
    // Of the five mounts, "/home" is the one the expected roots leave out; the root, the media
    // under "/media" and "/run/media", and the NFS mount at "/mnt/nas" stay.
    const std::vector<FolderNode> roots =
        RootFolderNodes(ListRootFolders({{"/", "ext4"},
                                         {"/home", "ext4"},
                                         {"/media/ann/USB STICK", "vfat"},
                                         {"/mnt/nas", "nfs4"},
                                         {"/run/media/ann/DVD", "iso9660"}}));
    EXPECT_EQ(Shown(roots), (Names{"/", "/media/ann/USB STICK", "/mnt/nas", "/run/media/ann/DVD"}));
    ASSERT_EQ(roots.size(), 4u);
    // roots[0] is "/" on ext4 and roots[2] is "/mnt/nas" on nfs4, so their images come from the
    // drive type each file system maps to.
    EXPECT_EQ(roots[0].image, static_cast<int>(DriveType::Fixed));
    EXPECT_EQ(roots[2].image, static_cast<int>(DriveType::Network));
    EXPECT_EQ(roots[2].selectedImage, roots[2].image);
    // A mount point's name is its whole path, so FolderPath only adds the final slash.
    EXPECT_EQ(FolderPath({roots[1].name}), "/media/ann/USB STICK/");
}

TEST(FolderPickerLogic, SubfoldersAreFoldersOnlySortedWithoutLetterCaseHiddenOnesIncluded) {
    testing::TempTree tree;
    // "MODELS" and "Models" differ only in letter case, so both show as "Models". ".hidden" comes
    // first because '.' sorts before the letters.
    for (const char* folder : {"b", "A", "C", ".hidden", "MODELS", "Models"}) tree.Folder(folder);
    tree.File("afile");
    // A link to a folder counts as a subfolder, while the plain file "afile" is not listed.
    tree.Link("link", tree.Path("A"));
    const std::vector<FolderNode> nodes = SubfolderNodes(tree.Root());
    EXPECT_EQ(Shown(nodes), (Names{".hidden", "A", "b", "C", "link", "Models", "Models"}));
    // Names that look alike keep a fixed order by their real spelling.
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[5].name, "MODELS");
    EXPECT_EQ(nodes[6].name, "Models");
    EXPECT_EQ(nodes[0].image, 1);  // a closed folder, open when selected
    EXPECT_EQ(nodes[0].selectedImage, 0);

    // A file, or a path that does not exist, yields an empty list rather than an error.
    EXPECT_TRUE(SubfolderNodes(tree.Path("afile")).empty());
    EXPECT_TRUE(SubfolderNodes(tree.Path("missing")).empty());
}

TEST(FolderPickerLogic, InitialPathSteps) {
    // A leading slash becomes a "/" step, a trailing slash adds an empty last step, a relative
    // path has no root step, and "" gives a single empty step.
    const std::vector<std::pair<std::string, Names>> cases{
        {"/home/ann/Work", {"/", "home", "ann", "Work"}},
        {"/home/ann/", {"/", "home", "ann", ""}},
        {"/", {"/", ""}},
        {"relative/path", {"relative", "path"}},
        {"", {""}}};
    for (const auto& [path, steps] : cases) EXPECT_EQ(InitialPathSteps(path), steps) << path;
}

TEST(FolderPickerLogic, FolderPathEndsEveryNameInOneSlash) {
    EXPECT_EQ(FolderPath({"/", "home", "ann"}), "/home/ann/");
    EXPECT_EQ(FolderPath({"/media/ann/USB STICK", "Work"}), "/media/ann/USB STICK/Work/");
    // Bytes that are not valid UTF-8 pass through unchanged.
    EXPECT_EQ(FolderPath({"/", "old\xff\xfe"}), "/old\xff\xfe/");
    // No names give an empty path, not "/".
    EXPECT_EQ(FolderPath({}), "");
}

}  // namespace
}  // namespace kelvex
