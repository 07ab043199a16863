// A confirmed preview applies exactly what it showed, and only to the files it saw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

const std::vector<std::string> kWork = {"a.prt.1",     "a.prt.2",     "a.prt.3",     "b.asm",
                                        "b.asm.4",     "b.asm.5",     "sub/c.prt.1", "sub/c.prt.2",
                                        "sub/d.drw.1", "sub/d.drw.2", "keep.txt"};

Plan Preview(const std::string& root) {
    Plan plan;
    CPurgeEngine engine;
    engine.options.preview = &plan;
    engine.PurgeDirectory(root, 1, 0, true, "1", true);
    return plan;
}

std::vector<std::string> Paths(const Plan& plan) {
    std::vector<std::string> names;
    for (const PlannedAction& action : plan) {
        names.push_back((action.directory.empty() ? "" : action.directory + "/") + action.name);
    }
    return names;
}

TEST(PlanApply, AnUnchangedTreeEndsAsARealRunLeavesIt) {
    TempTree previewed;
    TempTree real;
    for (const std::string& file : kWork) {
        previewed.File(file, file);
        real.File(file, file);
    }
    const Plan plan = Preview(previewed.Root());
    CPurgeEngine runner;
    const int realCount = runner.PurgeDirectory(real.Root(), 1, 0, true, "1", true);

    Plan skipped;
    CPurgeEngine applier;
    EXPECT_EQ(applier.ApplyPlan(previewed.Root(), plan, &skipped), realCount);
    EXPECT_TRUE(skipped.empty()) << ::testing::PrintToString(Paths(skipped));
    EXPECT_EQ(previewed.Entries(), real.Entries());
    EXPECT_EQ(previewed.Read("a.prt.1"), "a.prt.3");  // the survivor, renamed
    EXPECT_EQ(previewed.Read("b.asm.1"), "b.asm.5");
}

TEST(PlanApply, SkipsExactlyWhatChangedSinceThePreview) {
    TempTree tree;
    TempTree outside;
    for (const std::string& file : kWork) {
        tree.File(file, file);
        outside.File(file, "outside");
    }
    const Plan plan = Preview(tree.Root());

    // A file replaced by another of the same name, a file touched, a folder swapped for a
    // link to a folder with the same names.
    ASSERT_EQ(std::remove(tree.Path("a.prt.1").c_str()), 0);
    tree.File("a.prt.1", "new work");
    tree.SetWritten("b.asm.4", 1700000000);
    ASSERT_EQ(std::rename(tree.Path("sub").c_str(), tree.Path("sub.held").c_str()), 0);
    tree.Link("sub", outside.Path("sub"));
    const Names outsideBefore = outside.Entries();

    Plan skipped;
    CPurgeEngine applier;
    EXPECT_EQ(applier.ApplyPlan(tree.Root(), plan, &skipped), 2);  // a.prt.2, b.asm
    // The survivor a.prt.3 keeps its name: the new a.prt.1 holds the name it was to take.
    EXPECT_EQ(Paths(skipped),
              (std::vector<std::string>{"a.prt.1", "a.prt.3", "b.asm.4", "sub/c.prt.1",
                                        "sub/c.prt.2", "sub/d.drw.1", "sub/d.drw.2"}));
    EXPECT_EQ(tree.Read("a.prt.1"), "new work");
    EXPECT_EQ(tree.Read("a.prt.3"), "a.prt.3");
    EXPECT_TRUE(tree.Exists("b.asm.4"));
    EXPECT_FALSE(tree.Exists("a.prt.2"));
    EXPECT_FALSE(tree.Exists("b.asm"));
    EXPECT_EQ(tree.Read("b.asm.1"), "b.asm.5");
    EXPECT_EQ(outside.Entries(), outsideBefore);
    EXPECT_EQ(tree.Read("sub.held/c.prt.1"), "sub/c.prt.1");
}

}  // namespace
}  // namespace kelvex
