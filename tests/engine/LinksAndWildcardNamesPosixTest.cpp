#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/CPurgeEngine.h"
#include "support/TempTree.h"

// Symbolic links, and names holding '*' and '?', which Windows names cannot.
namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

TEST(VersionPurge, NeverFollowsOrRemovesLinks) {
    TempTree outside;
    outside.Files({"y.prt.1", "y.prt.2", "target.prt.1"});
    TempTree tree;
    tree.Link("linked", outside.Root());                 // a link to a directory
    tree.Link("loop", ".");                              // a loop
    tree.Link("z.prt.1", outside.Path("target.prt.1"));  // a link among the versions
    tree.File("z.prt.2");
    tree.Link("v.prt.1", outside.Root());  // a version-named link to a folder
    tree.File("v.prt.2");
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 1);
    EXPECT_FALSE(tree.Exists("z.prt.1"));
    EXPECT_TRUE(tree.Exists("v.prt.1"));
    EXPECT_EQ(outside.Entries(), (Names{"target.prt.1", "y.prt.1", "y.prt.2"}));
}

TEST(DeleteByMask, RemovesALinkNeverItsTarget) {
    TempTree outside;
    outside.Files({"keep.bom", "dir/keep.bom"});
    TempTree tree;
    tree.Link("link.bom", outside.Path("keep.bom"));
    tree.Link("folder.bom", outside.Path("dir"));
    CPurgeEngine engine;
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.bom"}, true), 1);
    EXPECT_EQ(tree.Entries(), (Names{"folder.bom"}));
    EXPECT_EQ(outside.Entries(), (Names{"dir/", "dir/keep.bom", "keep.bom"}));
}

// Names are literal: a title holding wildcard characters lists only itself.
TEST(VersionPurge, WildcardsInATitleAreLiteral) {
    TempTree tree;
    tree.Files({"*.prt.9", "*.prt.8", "a.prt.1", "b?.prt.2", "bc.prt.1"});
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"*.prt.9", "a.prt.1", "b?.prt.2", "bc.prt.1"}));
}

}  // namespace
}  // namespace kelvex
