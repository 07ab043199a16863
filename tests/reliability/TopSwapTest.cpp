// The folder a run was given is renamed and replaced by a link to another folder while the
// run is under way, the way a sync client or a user moving folders could: the run must go on
// in the folder it opened and never touch the link's target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using testing::FaultInjectingFileSystem;
using testing::TempTree;
using Names = std::set<std::string>;

// Both folders hold the same kind of work, so a run led into the wrong one would find
// plenty to remove there.
const std::vector<std::string> kWork = {
    "a.bom",     "b.log",       "x.prt.1",     "x.prt.2",         "trail.txt.1",    "trail.txt.2",
    "sub/c.log", "sub/y.prt.1", "sub/y.prt.2", "sub/trail.txt.1", "sub/trail.txt.2"};

struct SwapCase {
    const char* description;
    std::function<int(CPurgeEngine&, const std::string& top)> run;
    Names left;  // in the folder that was opened
    int count;
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.description; }

class TopSwappedDuringARun : public ::testing::TestWithParam<SwapCase> {};

TEST_P(TopSwappedDuringARun, WorksOnlyInTheFolderItOpened) {
    const SwapCase& c = GetParam();
    TempTree base;
    for (const std::string& file : kWork) {
        base.File("top/" + file);
        base.File("mine/" + file);
    }
    const std::string top = base.Path("top");
    const std::string held = base.Path("top.held");
    const std::string mine = base.Path("mine");

    // Right after the first listing of the top, the top moves away and a link takes its
    // place: every later step that turned the path into a folder again would land in mine.
    FaultInjectingFileSystem fileSystem;
    bool swapped = false;
    fileSystem.afterListing = [&](const std::string&) {
        if (swapped) return;
        swapped = true;
        ASSERT_EQ(std::rename(top.c_str(), held.c_str()), 0);
        ASSERT_EQ(::symlink(mine.c_str(), top.c_str()), 0);
    };
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(c.run(engine, top), c.count);

    ASSERT_TRUE(swapped);
    const auto entriesBelow = [&](const std::string& folder) {
        Names below;
        for (const std::string& entry : base.Entries()) {
            if (entry.starts_with(folder) && entry.size() > folder.size()) {
                below.insert(entry.substr(folder.size()));
            }
        }
        return below;
    };
    Names mineBefore{"sub/"};
    mineBefore.insert(kWork.begin(), kWork.end());
    EXPECT_EQ(entriesBelow("mine/"), mineBefore);
    EXPECT_EQ(entriesBelow("top.held/"), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopSwappedDuringARun,
    ::testing::Values(SwapCase{"delete with two masks",
                               [](CPurgeEngine& engine, const std::string& top) {
                                   return engine.DeleteByMasks(top, {"*.bom", "*.log"}, true);
                               },
                               {"x.prt.1", "x.prt.2", "trail.txt.1", "trail.txt.2", "sub/",
                                "sub/y.prt.1", "sub/y.prt.2", "sub/trail.txt.1", "sub/trail.txt.2"},
                               3},
                      SwapCase{"purge of the tree",
                               [](CPurgeEngine& engine, const std::string& top) {
                                   return engine.PurgeDirectory(top, 1, 0, false, "1", true);
                               },
                               {"a.bom", "b.log", "x.prt.2", "trail.txt.2", "sub/", "sub/c.log",
                                "sub/y.prt.2", "sub/trail.txt.2"},
                               4},
                      SwapCase{"trail purge",
                               [](CPurgeEngine& engine, const std::string& top) {
                                   return engine.PurgeTrailFiles(top, 1);
                               },
                               {"a.bom", "b.log", "x.prt.1", "x.prt.2", "trail.txt.2", "sub/",
                                "sub/c.log", "sub/y.prt.1", "sub/y.prt.2", "sub/trail.txt.2"},
                               2}),
    [](const ::testing::TestParamInfo<SwapCase>& test) {
        std::string name = test.param.description;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace kelvex::reliability
