// The snapshot's searches started from a group member find exactly what a search of the
// whole listing finds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DirectorySnapshot.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Names = std::vector<std::string>;

TEST(SnapshotSearch, FromAnyEntryNotBeforeTheTitleFindsWhatTheWholeListingGives) {
    testing::TempTree tree;
    // Around the title "a.prt": its bare title, names that sort between the bare title and
    // its versions ("a.prt-x", "a.prt+"), a version in capitals, versions of a longer title,
    // and names before and after. No two differ in case only: Windows would make them one.
    tree.Files({"0", "a", "a.pr", "a.prt", "a.prt+", "a.prt-x", "a.prt.1", "A.PRT.2", "a.prt.2.1",
                "a.prt.10", "a.prt.bak", "a.prtx.1", "b.prt.1", "z"});
    DirectorySnapshot snapshot;
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory && snapshot.Read(*directory));

    const auto withTitle = [&](std::string_view foldedTitleDot, std::size_t hint) {
        Names found;
        snapshot.ForEachWithTitle(
            foldedTitleDot, [&](const auto& entry) { found.emplace_back(entry.Name()); }, hint);
        return found;
    };
    const auto named = [&](std::string_view folded, std::size_t hint) {
        Names found;
        snapshot.ForEachNamed(
            folded, [&](const auto& entry) { found.emplace_back(entry.Name()); }, hint);
        return found;
    };
    const Names everyVersion = withTitle("a.prt.", DirectorySnapshot::kNoHint);
    EXPECT_EQ(everyVersion,
              (Names{"a.prt", "a.prt.1", "a.prt.10", "A.PRT.2", "a.prt.2.1", "a.prt.bak"}));
    const auto& listed = snapshot.Listed();
    for (std::size_t hint = 0; hint < listed.size(); ++hint) {
        // A hint must not come before what is searched.
        if (listed[hint].Folded() < "a.prt") continue;
        SCOPED_TRACE(std::string(listed[hint].Name()));
        EXPECT_EQ(named("a.prt", hint), named("a.prt", DirectorySnapshot::kNoHint));
        if (listed[hint].Folded() < "a.prt.") continue;
        EXPECT_EQ(withTitle("a.prt.", hint), everyVersion);
    }
}

}  // namespace
}  // namespace kelvex
