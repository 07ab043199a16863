// The folder picker on Windows: the drives as roots, named by their letter and shown with
// the image of their type, paths with backslashes, and the way down a real tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FolderPickerLogic.h"
#include "platform/windows/LogicalDrives.h"
#include "platform/windows/WideText.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Names = std::vector<std::string>;

Names Shown(const std::vector<FolderNode>& nodes) {
    Names shown;
    for (const FolderNode& node : nodes) shown.push_back(node.shown);
    return shown;
}

const FolderNode* Find(const std::vector<FolderNode>& nodes, const std::string& name) {
    const auto found = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const FolderNode& node) { return node.name == name; });
    return found != nodes.end() ? &*found : nullptr;
}

// The picker's image strip: 2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk.
TEST(FolderPickerLogicWindows, DrivesAreRootsByLetterWithTheImageOfTheirType) {
    const std::vector<FolderNode> roots = RootFolderNodes({{"N:\\", DriveType::Network},
                                                           {"C:\\", DriveType::Fixed},
                                                           {"D:\\", DriveType::CdRom},
                                                           {"A:\\", DriveType::Removable},
                                                           {"R:\\", DriveType::RamDisk}});
    EXPECT_EQ(Shown(roots), (Names{"A:", "C:", "D:", "N:", "R:"}));
    std::vector<int> images;
    for (const FolderNode& root : roots) {
        EXPECT_EQ(root.name, root.shown);
        EXPECT_EQ(root.selectedImage, root.image);
        images.push_back(root.image);
    }
    EXPECT_EQ(images, (std::vector<int>{2, 3, 5, 4, 6}));
    EXPECT_EQ(FolderPath({roots[1].name}), "C:\\");
}

TEST(FolderPickerLogicWindows, TheSystemsDrivesAndAMappedNetworkDrive) {
    const std::vector<FolderNode> roots = RootFolderNodes(ListLogicalDrives());
    const FolderNode* c = Find(roots, "C:");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->image, 3);
    // tools/test-windows.sh maps a drive of the network type.
    const char* network = std::getenv("KELVEX_NETWORK_DRIVE");
    ASSERT_NE(network, nullptr) << "KELVEX_NETWORK_DRIVE names no mapped network drive";
    const FolderNode* mapped = Find(roots, network);
    ASSERT_NE(mapped, nullptr) << network;
    EXPECT_EQ(mapped->image, 4);
}

TEST(FolderPickerLogicWindows, InitialPathStepsSplitAtEitherSeparator) {
    const std::vector<std::pair<std::string, Names>> cases{
        {"C:\\Work\\Models", {"C:", "Work", "Models"}},
        {"c:/work/", {"c:", "work", ""}},
        {"C:\\Work/Models\\", {"C:", "Work", "Models", ""}},
        {"C:", {"C:"}},
        // A network path: its empty first piece is no drive, and neither is the rest.
        {"\\\\server\\share", {"\\", "", "server", "share"}},
        {"", {""}}};
    for (const auto& [path, steps] : cases) EXPECT_EQ(InitialPathSteps(path), steps) << path;
}

TEST(FolderPickerLogicWindows, FolderPathEndsEveryNameInOneBackslash) {
    EXPECT_EQ(FolderPath({"C:", "Work", "Models"}), "C:\\Work\\Models\\");
    EXPECT_EQ(FolderPath({"C:"}), "C:\\");
    EXPECT_EQ(FolderPath({"D:", "部品"}), "D:\\部品\\");
}

TEST(FolderPickerLogicWindows, SubfoldersIncludeHiddenAndSystemFoldersAndAnyScript) {
    testing::TempTree tree;
    for (const char* folder : {"b", "A", "HIDDEN", "SYS", "部品"}) {
        ASSERT_TRUE(::CreateDirectoryW(Widen(tree.Path(folder))->c_str(), nullptr)) << folder;
    }
    tree.File("afile");
    ASSERT_TRUE(::SetFileAttributesW(Widen(tree.Path("HIDDEN"))->c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(::SetFileAttributesW(Widen(tree.Path("SYS"))->c_str(), FILE_ATTRIBUTE_SYSTEM));
    const std::vector<FolderNode> nodes = SubfolderNodes(tree.Root() + "\\");
    EXPECT_EQ(Shown(nodes), (Names{"A", "b", "Hidden", "Sys", "部品"}));
    EXPECT_TRUE(SubfolderNodes(tree.Path("afile")).empty());
    EXPECT_TRUE(SubfolderNodes(tree.Path("missing")).empty());
}

// The picker opens along the typed path level by level: each step names a folder of the
// level reached, ignoring letter case, or is passed over. The path it returns is spelt as
// the folders are.
std::string OpenAlong(const std::string& typed) {
    std::vector<FolderNode> level = RootFolderNodes(ListLogicalDrives());
    std::vector<std::string> chosen;
    for (const std::string& step : InitialPathSteps(typed)) {
        std::vector<std::string> names;
        for (const FolderNode& node : level) names.push_back(node.name);
        if (const auto found = FindFolder(names, step)) {
            chosen.push_back(names[*found]);
            level = SubfolderNodes(FolderPath(chosen));
        }
    }
    return FolderPath(chosen);
}

TEST(FolderPickerLogicWindows, OpensAlongTheTypedPathAndReturnsTheRealSpelling) {
    testing::TempTree tree;
    tree.Folder("Work/MODELS");
    tree.Folder("Models");
    std::string root = tree.Root();
    std::replace(root.begin(), root.end(), '/', '\\');
    std::string lower = root;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    const std::vector<std::pair<std::string, std::string>> cases{
        {root + "\\Work\\Models", root + "\\Work\\MODELS\\"},
        {lower + "/work/models/", root + "\\Work\\MODELS\\"},
        {root + "\\Missing\\Models", root + "\\Models\\"},
        {root + "\\Work\\Missing", root + "\\Work\\"}};
    for (const auto& [typed, path] : cases) EXPECT_EQ(OpenAlong(typed), path) << typed;
}

}  // namespace
}  // namespace kelvex
