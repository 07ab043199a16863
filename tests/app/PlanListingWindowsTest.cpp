// The listing of /L on a real tree as a Windows user reads it: backslashes, and quotes that
// PowerShell reads back as the same names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CPurgeApp.h"
#include "app/PlanListing.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(PlanListing, ListsWindowsPathsAsPowerShellReadsThem) {
    testing::TempTree tree;
    tree.File("a.prt.1", "12345");
    tree.File("a.prt.2");
    tree.File("it's $x.prt.1", "123");
    tree.File("it's $x.prt.2");
    tree.File("-n.prt.1");
    tree.File("-n.prt.2");
    tree.File("sub dir/b.prt.1", "1");
    tree.File("sub dir/b.prt.2");
    const auto before = tree.Entries();
    const std::string root = tree.Root();
    ASSERT_EQ(PowerShellQuoted(root), root) << "the test needs a plain temporary folder";

    const CPurgeApp app({"purge", "/N:1", "/D:0", "/R", "/L", root});
    std::ostringstream out;
    WritePlanListing(app.Outcome().plan, app.Outcome().skipped, root, out);
    EXPECT_EQ(out.str(), "remove " + root + "\\-n.prt.1  (older version)\n" + "remove " + root +
                             "\\a.prt.1  (older version)\n" + "remove '" + root +
                             "\\it''s $x.prt.1'  (older version)\n" + "remove '" + root +
                             "\\sub dir\\b.prt.1'  (older version)\n" +
                             "4 files, 9 bytes, in 2 folders; nothing was removed.\n");
    EXPECT_EQ(tree.Entries(), before);
}

}  // namespace
}  // namespace kelvex
