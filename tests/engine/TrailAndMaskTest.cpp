/*
 * Exercises the trail purge and the delete by masks on real temporary trees and checks which names
 * remain and how many removals each call returns. Two tests run the engine over a
 * `FaultInjectingFileSystem`, which records each removal as its folder's last name plus the file
 * name and refuses to remove the names it is given, so that the order of removals and the handling
 * of failures can be checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/CPurgeEngine.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

// Nine numbered trail files in the top folder with one to keep leave only `trail.txt.9`. The bare
// `trail.txt` and the `.prt` versions are left alone.
TEST(TrailPurge, KeepsTheNewestTrailFilesEverywhereAndNothingElse) {
    TempTree tree;
    for (int i = 1; i <= 9; ++i) tree.File("trail.txt." + std::to_string(i));
    // Names that differ in letter case only, in a folder of their own: on Windows they
    // could not sit beside trail.txt.1 and trail.txt.2.
    tree.Files({"trail.txt", "trail.txt.bak", "part.prt.1", "part.prt.2", "sub/trail.txt.1",
                "sub/trail.txt.2", "case/Trail.txt.1", "case/TRAIL.TXT.2", "case/trail.txt.3"});
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeTrailFiles(tree.Root(), 1), 10);  // 8 + trail.txt.bak + sub's one
    // All three names in `case/` stay: the mixed-case names do not join the group of
    // `trail.txt.3`, which is alone and so kept.
    EXPECT_EQ(tree.Entries(), (Names{"trail.txt", "trail.txt.9", "part.prt.1", "part.prt.2", "sub/",
                                     "sub/trail.txt.2", "case/", "case/Trail.txt.1",
                                     "case/TRAIL.TXT.2", "case/trail.txt.3"}));
}

// Asking to keep zero acts as keeping one: of three trail files, two go and the highest stays.
TEST(TrailPurge, KeepsAtLeastOne) {
    TempTree tree;
    tree.Files({"trail.txt.1", "trail.txt.2", "trail.txt.3"});
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeTrailFiles(tree.Root(), 0), 2);
    EXPECT_EQ(tree.Entries(), (Names{"trail.txt.3"}));
}

// Only `a.bom` and `notes.txt` match. `B.BOM` differs in case, a mask must match the whole name so
// `b.bom.2` and `notes.txt.3` stay, `dir.bom` is a folder, and `sub/c.bom` is not reached without
// recursion.
TEST(DeleteByMask, MatchesNamesExactlyWithLetterCase) {
    TempTree tree;
    tree.Files({"a.bom", "B.BOM", "b.bom.2", "notes.txt", "notes.txt.3", "x.log", "sub/c.bom"});
    tree.Folder("dir.bom");
    CPurgeEngine engine;
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.bom", "*.txt"}, false), 2);
    EXPECT_EQ(tree.Entries(),
              (Names{"B.BOM", "b.bom.2", "dir.bom/", "notes.txt.3", "x.log", "sub/", "sub/c.bom"}));
}

// The whole tree is gone through once for each mask in turn, and within one mask a folder's files
// go before its subfolders' files.
TEST(DeleteByMask, RecursesMaskByMaskParentsFirst) {
    TempTree tree;
    tree.Files({"a.bom", "a.out", "s/b.bom", "s/b.out", "s/t/c.bom"});
    testing::FaultInjectingFileSystem fileSystem;
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.bom", "*.out"}, true), 5);
    // The last part of the root path, since the fake file system records each removal as its
    // folder's last name followed by the file name.
    const std::string root = tree.Root().substr(tree.Root().rfind('/') + 1);
    EXPECT_EQ(fileSystem.removed, (std::vector<std::string>{root + "/a.bom", "s/b.bom", "t/c.bom",
                                                            root + "/a.out", "s/b.out"}));
}

// An empty mask list removes nothing. With `a.bom` refused, only `b.bom` is counted.
TEST(DeleteByMask, EmptyListAndFailuresRemoveNothingMore) {
    TempTree tree;
    tree.Files({"a.bom", "b.bom"});
    testing::FaultInjectingFileSystem fileSystem;
    fileSystem.unremovable = {"a.bom"};
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {}, true), 0);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.bom"}, true), 1);
    EXPECT_EQ(tree.Entries(), (Names{"a.bom"}));
}

// A name that is already gone counts nothing, and a mask that matches a folder removes nothing.
// With `trailOnly` set, even `*` takes only `trail.txt.1`.
TEST(DeleteByMask, RemovesFilesButNeverDirectories) {
    TempTree tree;
    tree.Files({"a.txt", "trail.txt.1"});
    tree.Folder("d");
    CPurgeEngine engine;
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"a.txt"}, false), 1);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"a.txt"}, false), 0);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"d"}, true), 0);
    // Trail files only: a name that is none stays, whatever the mask.
    engine.options.trailOnly = true;
    tree.File("b.txt");
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"b.txt"}, false), 0);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*"}, true), 1);
    EXPECT_EQ(tree.Entries(), (Names{"b.txt", "d/"}));
}

}  // namespace
}  // namespace kelvex
