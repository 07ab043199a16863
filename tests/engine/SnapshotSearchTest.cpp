// The snapshot's order, and its searches started from a group member, which find exactly
// what a search of the whole listing finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/DirectorySnapshot.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Names = std::vector<std::string>;

// A folder that only lists the names it was given.
class ListingOnly final : public IDirectory {
public:
    explicit ListingOnly(Names names) : m_names(std::move(names)) {}
    bool List(std::vector<DirEntry>& entries) override {
        for (const std::string& name : m_names) entries.push_back(DirEntry{name, EntryKind::File});
        return true;
    }
    std::unique_ptr<IDirectory> OpenChild(std::string_view) override { return nullptr; }
    std::optional<std::time_t> LastWriteTime(std::string_view) override { return std::nullopt; }
    std::optional<EntryFacts> Facts(std::string_view) override { return std::nullopt; }
    Failure Remove(std::string_view) override { return Failure::Other; }
    Failure MoveToTrash(std::string_view) override { return Failure::Other; }
    bool RenameNoReplace(std::string_view, std::string_view) override { return false; }

private:
    Names m_names;
};

TEST(SnapshotOrder, IsByFoldedNameThenByNameByteForByte) {
    // Names that share long beginnings and end around a word's width of eight bytes, with
    // capitals and bytes above 0x7f, which must sort after every ASCII byte.
    std::mt19937 random(7);
    const std::string alphabet = "aAbB._0\x7f\x80\xff";
    std::set<std::string> unique;
    for (int i = 0; i < 4000; ++i) {
        std::string name = i % 2 == 0 ? "bracket_" : "";
        const std::size_t size = 1 + random() % 12;
        for (std::size_t k = 0; k < size; ++k) name += alphabet[random() % alphabet.size()];
        unique.insert(name);
    }
    Names names(unique.begin(), unique.end());
    std::shuffle(names.begin(), names.end(), random);
    ListingOnly directory(names);
    DirectorySnapshot snapshot;
    ASSERT_TRUE(snapshot.Read(directory));

    Names listed;
    for (const auto& entry : snapshot.Listed()) listed.emplace_back(entry.Name());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::pair(FoldCase(a), a) < std::pair(FoldCase(b), b);
    });
    EXPECT_EQ(listed, names);
}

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
