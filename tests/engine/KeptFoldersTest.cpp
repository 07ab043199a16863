// What the user keeps on purpose: no run, of any kind and on any number of workers, enters
// a trash folder or a folder holding .kelvexkeep, nor removes anything below one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "platform/files/PathInfo.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

// Each kept folder holds an old and a new version; "work" beside them holds the same, so
// that every run has something to do.
const std::vector<std::string> kKeptFolders = {
    ".Trash-1000/files", ".Trash/1000/files", "deep/er/.Trash-0/files",    "$RECYCLE.BIN/S-1-5-21",
    "disk/$Recycle.Bin", "RECYCLER",          "System Volume Information",
    "released",  // holds .kelvexkeep
    "released/below",
#ifndef _WIN32
    "data/Trash/files",  // the user's own trash, by XDG_DATA_HOME
#endif
};

// Each kept folder gets two versions of a.prt, a .trashinfo file and two trail versions, so every
// operation finds work inside it. The same five files in "work" give the only counts a run may
// return.
void MakeTree(const TempTree& tree) {
    for (const std::string& folder : kKeptFolders) {
        tree.Files({folder + "/a.prt.1", folder + "/a.prt.2", folder + "/x.trashinfo",
                    folder + "/trail.txt.1", folder + "/trail.txt.2"});
    }
    // Only "released" holds the marker; "released/below" is kept solely by lying under it, and the
    // expected skip list names "released" alone.
    tree.File("released/.kelvexkeep");
    tree.Files({"work/a.prt.1", "work/a.prt.2", "work/x.trashinfo", "work/trail.txt.1",
                "work/trail.txt.2"});
}

// Delete sets neither option, Preview points options.preview at a Plan, and Trash sets
// options.toTrash.
enum class Mode { Delete, Preview, Trash };

struct Operation {
    const char* name;
    // A captureless lambda converts to this plain function pointer; it returns the count the
    // engine reports.
    int (*run)(CPurgeEngine& engine, const std::string& top);
    int removed;  // in "work" alone
};

const Operation kOperations[] = {
    {"purge",
     [](CPurgeEngine& e, const std::string& top) {
         return e.PurgeDirectory(top, 1, 0, false, "1", true);
     },
     2},
    {"purge renaming",
     [](CPurgeEngine& e, const std::string& top) {
         return e.PurgeDirectory(top, 1, 0, true, "", true);
     },
     2},
    {"trail", [](CPurgeEngine& e, const std::string& top) { return e.PurgeTrailFiles(top, 1); }, 1},
    {"delete",
     [](CPurgeEngine& e, const std::string& top) {
         // In "work", "*.trashinfo" matches x.trashinfo and "*.1" matches a.prt.1 and trail.txt.1,
         // giving 3. Each kept folder holds the same names, so any entered folder would push the
         // count above 3.
         return e.DeleteByMasks(top, {"*.trashinfo", "*.1"}, true);
     },
     3},
};

// The trailing "/" keeps "released" from taking names that merely begin with it, and leaves out
// the folder's own entry. A nested kept folder such as "released/below" is counted under both.
std::set<std::string> Below(const std::set<std::string>& entries, const std::string& folder) {
    std::set<std::string> below;
    for (const std::string& entry : entries) {
        if (entry.starts_with(folder + "/")) below.insert(entry);
    }
    return below;
}

// Four operations, two worker counts and three modes make 24 runs, or 16 on Windows without Trash.
// Each run uses a fresh tree, because earlier runs remove files.
TEST(KeptFolders, NoRunEntersATrashOrAProtectedFolder) {
    for (const Operation& run : kOperations) {
        for (const int workers : {1, 4}) {
            for (const Mode mode : {Mode::Delete, Mode::Preview, Mode::Trash}) {
#ifdef _WIN32
                if (mode == Mode::Trash) continue;  // the Recycle Bin: tests/windows
#endif
                TempTree tree;
                MakeTree(tree);
                const std::string dataHome = tree.Path("data");
                // The user's trash is "data/Trash" inside the tree. A Trash-mode run sends work's
                // files there, so that folder may grow during the run.
                const testing::ScopedVariable data("XDG_DATA_HOME", dataHome.c_str());
                const std::set<std::string> before = tree.Entries();
                CPurgeEngine engine;
                engine.options.parallelDirectories = workers;
                Plan plan;
                // Only Preview fills the plan; in the other modes the plan stays empty and the
                // check at the end of the run has nothing to visit.
                if (mode == Mode::Preview) engine.options.preview = &plan;
                engine.options.toTrash = mode == Mode::Trash;
                // The mode prints as its enum value: 0 Delete, 1 Preview, 2 Trash.
                const std::string shown = std::string(run.name) + " on " + std::to_string(workers) +
                                          " workers, mode " +
                                          std::to_string(static_cast<int>(mode));

                // A preview must report the same count as a real run, so a file counted in a kept
                // folder fails here even when nothing is removed.
                EXPECT_EQ(run.run(engine, tree.Root()), run.removed) << shown;
                const std::set<std::string> after = tree.Entries();
                for (const std::string& folder : kKeptFolders) {
                    // The run's own files may join the user's trash; nothing there leaves.
                    const std::set<std::string> was = Below(before, folder);
                    const std::set<std::string> is = Below(after, folder);
                    // std::includes needs sorted ranges, which std::set gives. Every entry that
                    // was there must still be there; new entries are allowed.
                    EXPECT_TRUE(std::includes(is.begin(), is.end(), was.begin(), was.end()))
                        << shown << ": " << folder;
                    // Only a Trash run may add files below a kept folder, namely its own files in
                    // the user's trash. Every other mode must leave each kept folder exactly as it
                    // was.
                    if (mode != Mode::Trash) {
                        EXPECT_EQ(is, was) << shown << ": " << folder;
                    }
                }
                // Every planned action must lie in "work", the single folder the runs may touch.
                for (const PlannedAction& action : plan) {
                    EXPECT_TRUE(action.directory == "work") << shown << ": " << action.directory;
                }
                // A skipped folder is not a failure, so nothing may be reported as left behind.
                EXPECT_FALSE(engine.LeftBehind().Any()) << shown;

                // Each folder left alone is named once, the outermost one, with its reason.
                std::vector<SkippedDirectory> expected = {
                    {"$RECYCLE.BIN", SkipReason::Trash},
                    {".Trash", SkipReason::Trash},
                    {".Trash-1000", SkipReason::Trash},
                    {"RECYCLER", SkipReason::Trash},
                    {"System Volume Information", SkipReason::Trash},
                    {"deep/er/.Trash-0", SkipReason::Trash},
                    {"disk/$Recycle.Bin", SkipReason::Trash},
                    {"released", SkipReason::Protected},
                };
#ifndef _WIN32
                // "data/Trash" sorts after "System Volume Information" and before
                // "deep/er/.Trash-0", since 'S' < 'd' and "da" < "de". That gives index 5. The
                // same order is expected for 1 and 4 workers.
                expected.insert(expected.begin() + 5, {"data/Trash", SkipReason::Trash});
#endif
                EXPECT_EQ(engine.SkippedDirectories(), expected) << shown;
            }
        }
    }
}

TEST(KeptFolders, ATopThatIsProtectedOrTheTrashIsLeftWhole) {
    TempTree tree;
    MakeTree(tree);
    const std::string dataHome = tree.Path("data");
    const testing::ScopedVariable data("XDG_DATA_HOME", dataHome.c_str());
    const std::vector<std::pair<std::string, SkipReason>> tops = {
        {"released", SkipReason::Protected},
#ifndef _WIN32
        {"data/Trash", SkipReason::Trash},
#endif
    };
    for (const auto& [top, reason] : tops) {
        const std::set<std::string> before = tree.Entries();
        CPurgeEngine engine;
        EXPECT_EQ(engine.PurgeDirectory(tree.Path(top), 1, 0, false, "1", true), 0) << top;
        EXPECT_EQ(tree.Entries(), before) << top;
        // An empty path names the top itself: the run is refused at its start, returns 0 and
        // touches nothing.
        EXPECT_EQ(engine.SkippedDirectories(), (std::vector<SkippedDirectory>{{"", reason}}))
            << top;
    }
}

// FindGuardedDirectory looks at the folder and the folders above it, not below. So "deep" is not
// guarded, although "deep/er/.Trash-0" lies under it.
TEST(KeptFolders, TheFolderOfARunOrOneAboveItKeepsTheRunOut) {
    TempTree tree;
    MakeTree(tree);
    const std::string dataHome = tree.Path("data");
    const testing::ScopedVariable data("XDG_DATA_HOME", dataHome.c_str());
    struct Case {
        std::string folder;
        std::string guardedBy;  // empty: the run may go on
        SkipReason reason;
    };
    const Case cases[] = {
        {"work", "", SkipReason::Trash},
        {"deep", "", SkipReason::Trash},
        {".Trash-1000", ".Trash-1000", SkipReason::Trash},
        {".Trash-1000/files", ".Trash-1000", SkipReason::Trash},
        {"disk/$Recycle.Bin", "disk/$Recycle.Bin", SkipReason::Trash},
        {"released", "released", SkipReason::Protected},
        {"released/below", "released", SkipReason::Protected},
#ifndef _WIN32
        {"data/Trash/files", "data/Trash", SkipReason::Trash},
#endif
    };
    for (const Case& c : cases) {
        const std::optional<GuardedDirectory> guarded = FindGuardedDirectory(tree.Path(c.folder));
        // An ASSERT, because the lines that follow dereference the optional.
        ASSERT_EQ(guarded.has_value(), !c.guardedBy.empty()) << c.folder;
        if (!guarded) continue;
        const std::optional<FileIdentity> expected = PathIdentity(tree.Path(c.guardedBy));
        ASSERT_TRUE(expected.has_value()) << c.folder;
        // Comparing identities rather than strings lets the returned path be spelled differently
        // from tree.Path.
        EXPECT_EQ(PathIdentity(guarded->directory), expected)
            << c.folder << ": " << guarded->directory;
        EXPECT_EQ(guarded->reason, c.reason) << c.folder;
        // The flag is set only when the guarded folder is the one asked about, as with
        // ".Trash-1000" itself, and not for its child "files".
        EXPECT_EQ(guarded->itself, c.folder == c.guardedBy) << c.folder;
    }
}

}  // namespace
}  // namespace kelvex
