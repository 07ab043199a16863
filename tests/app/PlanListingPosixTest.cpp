// The listing of /L on a real tree whose names hold line breaks, which exist on POSIX only.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CPurgeApp.h"
#include "app/PlanListing.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(PlanListing, ListsEveryActionAndRemovesNothing) {
    testing::TempTree tree;
    tree.File("a.prt.1", "12345");
    tree.File("a.prt.2");
    tree.File("x\ny.prt.1", "123");
    tree.File("x\ny.prt.2");
    tree.File("sub/b.prt.1", "1");
    tree.File("sub/b.prt.2");
    tree.File("sub/b.prt");
    const auto before = tree.Entries();

    const CPurgeApp app({"purge", "/N:1", "/D:0", "/R", "/L", tree.Root()});
    std::ostringstream out;
    WritePlanListing(app.Outcome().plan, app.Outcome().skipped, tree.Root(), out);
    EXPECT_EQ(out.str(), "remove " + tree.Root() +
                             "/a.prt.1  (older version)\n"
                             "remove $'" +
                             tree.Root() +
                             "/x\\ny.prt.1'  (older version)\n"
                             "remove " +
                             tree.Root() +
                             "/sub/b.prt  (unnumbered file of a numbered group)\n"
                             "remove " +
                             tree.Root() +
                             "/sub/b.prt.1  (older version)\n"
                             "4 files, 9 bytes, in 2 folders; nothing was removed.\n");
    EXPECT_EQ(app.Outcome().removedCount, 4);
    EXPECT_EQ(tree.Entries(), before);
}

}  // namespace
}  // namespace kelvex
