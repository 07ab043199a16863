#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/CPurgeEngine.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

// Windows lists junctions, symbolic links and mount points with the reparse-point attribute,
// and the platform layer reports them as links. Wine can make none of them, so the rule is
// tested on real folders and files that the fault-injecting file system reports that way.
namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

TEST(ReparsePoints, AreNeverEnteredAndNeverRemovedThrough) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "junction/b.prt.1", "junction/b.prt.2", "v.prt.1/c.prt.1",
                "v.prt.1/c.prt.2", "v.prt.2", "z.prt.1", "z.prt.2", "m.bom", "mount.bom/x.bom"});
    const Names before = tree.Entries();
    testing::FaultInjectingFileSystem fileSystem;
    // Folders: a junction, a version-named link to a folder, a mount point named like a
    // mask's match. A file: a link among the versions, which goes as itself.
    fileSystem.reparsePoints = {"junction", "v.prt.1", "mount.bom", "z.prt.1"};

    CPurgeEngine purge(fileSystem);
    EXPECT_EQ(purge.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 2);
    CPurgeEngine trail(fileSystem);
    EXPECT_EQ(trail.PurgeTrailFiles(tree.Root(), 1), 0);
    CPurgeEngine remove(fileSystem);
    EXPECT_EQ(remove.DeleteByMasks(tree.Root(), {"*.bom", "*.1"}, true), 1);

    Names left = before;
    for (const char* gone : {"a.prt.1", "z.prt.1", "m.bom"}) left.erase(gone);
    EXPECT_EQ(tree.Entries(), left);
}

}  // namespace
}  // namespace kelvex
