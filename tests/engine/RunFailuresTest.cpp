// Every file a run meant to remove that stayed, and every folder it could not read, comes
// back with its path and its reason, whichever operation ran and however many workers.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "engine/LeftoverList.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {

// How gtest shows a leftover that differs.
void PrintTo(const Leftover& leftover, std::ostream* out) {
    *out << '"' << leftover.path << "\" " << static_cast<int>(leftover.failure);
}

namespace {

using testing::FaultInjectingFileSystem;
using testing::TempTree;
using List = std::vector<Leftover>;

struct FailureCase {
    const char* name;
    std::vector<std::string> files;
    std::function<void(FaultInjectingFileSystem&)> faults;
    std::function<int(CPurgeEngine&, const TempTree&)> run;
    int removed;
    List files_stayed;
    List folders_unread;
    int stayedOutOfTrash = 0;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RunFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RunFailures, NameEachFileThatStayedAndEachFolderNotRead) {
    const FailureCase& c = GetParam();
    TempTree tree;
    TempTree data;  // the trash of a run with /T, never the user's
    const testing::ScopedVariable trashHome("XDG_DATA_HOME", data.Root().c_str());
    tree.Files(c.files);
    FaultInjectingFileSystem fileSystem;
    c.faults(fileSystem);
    CPurgeEngine engine(fileSystem);
    // The report must not depend on which worker came first.
    engine.options.parallelDirectories = 4;
    EXPECT_EQ(c.run(engine, tree), c.removed);
    const Leftovers leftovers = engine.LeftBehind();
    EXPECT_EQ(leftovers.files, c.files_stayed);
    EXPECT_EQ(leftovers.directories, c.folders_unread);
    EXPECT_EQ(leftovers.filesStayed, static_cast<int>(c.files_stayed.size()));
    EXPECT_EQ(leftovers.directoriesUnread, static_cast<int>(c.folders_unread.size()));
    EXPECT_EQ(leftovers.stayedOutOfTrash, c.stayedOutOfTrash);
    EXPECT_EQ(engine.LastRun().unreadDirectories, !c.folders_unread.empty());
}

int Purge(CPurgeEngine& engine, const TempTree& tree) {
    return engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true);
}

// A preview, then the tree changes as another program would change it, then the apply.
int PreviewChangeApply(CPurgeEngine& engine, const TempTree& tree) {
    Plan plan;
    CPurgeEngine previewer;
    previewer.options.preview = &plan;
    previewer.PurgeDirectory(tree.Root(), 1, 0, true, "1", true);
    std::remove(tree.Path("a.prt.1").c_str());
    tree.File("a.prt.1", "written anew");  // another file by the same name
    std::remove(tree.Path("sub/b.prt.1").c_str());
    Plan skipped;
    const int count = engine.ApplyPlan(tree.Root(), plan, &skipped);
    // With the renames of the survivors a.prt.2 (its new name is taken) and c.prt.2
    // (refused), which remove nothing and are not failures of the run.
    EXPECT_EQ(skipped.size(), 5u);
    return count;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RunFailures,
    ::testing::Values(
        FailureCase{"PurgeUnremovableAndUnreadable",
                    {"a.prt.1", "a.prt.2", "ro/b.prt.1", "ro/b.prt.2", "ro/b.prt.3",
                     "locked/c.prt.1", "locked/c.prt.2", "x/deep/d.prt.1", "x/deep/d.prt.2"},
                    [](FaultInjectingFileSystem& fs) {
                        fs.failing = {{"b.prt.1", Failure::ReadOnlyFileSystem},
                                      {"b.prt.2", Failure::PermissionDenied}};
                        fs.unopenable = {"locked", "deep"};
                    },
                    Purge,
                    1,
                    {{"ro/b.prt.1", Failure::ReadOnlyFileSystem},
                     {"ro/b.prt.2", Failure::PermissionDenied}},
                    {{"locked", Failure::PermissionDenied}, {"x/deep", Failure::PermissionDenied}}},
        FailureCase{"PurgeFolderListingBroken",
                    {"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2"},
                    [](FaultInjectingFileSystem& fs) { fs.brokenListing = {"sub"}; },
                    Purge,
                    1,
                    {},
                    {{"sub", Failure::Other}}},
        FailureCase{"TopFolderNotOpened",
                    {"a.prt.1", "a.prt.2"},
                    [](FaultInjectingFileSystem&) {},
                    [](CPurgeEngine& engine, const TempTree& tree) {
                        return engine.PurgeDirectory(tree.Path("missing"), 1, 0, false, "1", true);
                    },
                    0,
                    {},
                    {{"", Failure::Other}}},
        // A file two masks match is tried, and said to have stayed, once.
        FailureCase{"DeleteByTwoMasks",
                    {"x.log", "y.log", "sub/z.log", "sub/w.bom", "gone/v.log"},
                    [](FaultInjectingFileSystem& fs) {
                        fs.failing = {{"x.log", Failure::InUse}, {"w.bom", Failure::NameTooLong}};
                        fs.unopenableWhy = Failure::Gone;
                        fs.unopenable = {"gone"};
                    },
                    [](CPurgeEngine& engine, const TempTree& tree) {
                        return engine.DeleteByMasks(tree.Root(), {"*.log", "x.*", "*.bom"}, true);
                    },
                    2,
                    {{"sub/w.bom", Failure::NameTooLong}, {"x.log", Failure::InUse}},
                    {{"gone", Failure::Gone}}},
        FailureCase{"Trail",
                    {"trail.txt.1", "trail.txt.2", "s/trail.txt.3", "s/trail.txt.4"},
                    [](FaultInjectingFileSystem& fs) {
                        fs.failing = {{"trail.txt.3", Failure::DiskFull}};
                    },
                    [](CPurgeEngine& engine, const TempTree& tree) {
                        return engine.PurgeTrailFiles(tree.Root(), 1);
                    },
                    1,
                    {{"s/trail.txt.3", Failure::DiskFull}},
                    {}},
        // Whatever kept a file out of the trash, it stayed and is named; only the want of a
        // trash is counted apart.
        FailureCase{
            "ToTrash",
            {"a.prt.1", "a.prt.2", "b.prt.1", "b.prt.2", "c.prt.1", "c.prt.2"},
            [](FaultInjectingFileSystem& fs) {
                fs.failing = {{"a.prt.1", Failure::TrashRefused}, {"b.prt.1", Failure::NoTrash}};
            },
            [](CPurgeEngine& engine, const TempTree& tree) {
                engine.options.toTrash = true;
                return Purge(engine, tree);
            },
            1,
            {{"a.prt.1", Failure::TrashRefused}, {"b.prt.1", Failure::NoTrash}},
            {},
            1},
        FailureCase{"ApplyPlan",
                    {"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2", "c.prt.1", "c.prt.2",
                     "d.prt.1", "d.prt.2"},
                    [](FaultInjectingFileSystem& fs) {
                        fs.unremovable = {"c.prt.1"};
                        fs.unrenamable = {"c.prt.2"};
                    },
                    PreviewChangeApply,
                    1,
                    {{"a.prt.1", Failure::ChangedSincePreview},
                     {"c.prt.1", Failure::PermissionDenied},
                     {"sub/b.prt.1", Failure::Gone}},
                    {}}),
    [](const auto& test) { return std::string(test.param.name); });

// However many fail, the paths kept are the first by path, the counts exact.
TEST(LeftoverList, KeepsTheFirstPathsInOrderAndCountsAll) {
    LeftoverList list;
    constexpr int kFiles = 2 * static_cast<int>(Leftovers::kPathsKept) + 345;
    for (int i = kFiles - 1; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d", i);
        list.FileStayed("dir", name, Failure::PermissionDenied);
    }
    list.DirectoryUnread("", Failure::Other);
    const Leftovers settled = list.Settled();
    EXPECT_EQ(settled.filesStayed, kFiles);
    ASSERT_EQ(settled.files.size(), Leftovers::kPathsKept);
    EXPECT_EQ(settled.files.front().path, "dir/f00000");
    EXPECT_EQ(settled.files.back().path, "dir/f00999");
    EXPECT_TRUE(
        std::is_sorted(settled.files.begin(), settled.files.end(),
                       [](const Leftover& a, const Leftover& b) { return a.path < b.path; }));
    EXPECT_EQ(settled.directories, (List{{"", Failure::Other}}));
}

TEST(LeftoverList, NothingFailedTakesNoRoom) {
    const Leftovers settled = LeftoverList().Settled();
    EXPECT_FALSE(settled.Any());
    EXPECT_EQ(settled.files.capacity(), 0u);
    EXPECT_EQ(settled.directories.capacity(), 0u);
}

}  // namespace
}  // namespace kelvex
