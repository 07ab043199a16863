/*
 * Checks `PurgeDirectory` on real temporary trees: which numbered versions of each group it keeps
 * by count and by day, how it renames survivors and unnumbered files, how it recurses, and what it
 * does when a removal, rename or listing fails. A table of named cases covers grouping and
 * numbering in one folder without renames. The remaining tests each set up their own tree, some
 * through a `FaultInjectingFileSystem` that records removals and renames or refuses chosen names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::LocalTime;
using testing::TempTree;
using Names = std::set<std::string>;

// One table row: the files to create, the version and day limits passed in, the names expected to
// remain and the count expected back.
struct PurgeCase {
    const char* description;
    std::vector<std::string> files;
    int versions;
    int days;
    Names left;
    int count;
};

// Makes gtest print a case by its description instead of its bytes.
void PrintTo(const PurgeCase& c, std::ostream* out) { *out << c.description; }

// gtest accepts only letters, digits and '_' in test names, so every other character becomes '_'.
// For example, "five versions keep three" becomes "five_versions_keep_three".
std::string CaseName(const ::testing::TestParamInfo<PurgeCase>& test) {
    std::string name = test.param.description;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class VersionPurgeByNumber : public ::testing::TestWithParam<PurgeCase> {};

TEST_P(VersionPurgeByNumber, KeepsTheHighestNumbersOfEachGroup) {
    const PurgeCase& c = GetParam();
    TempTree tree;
    tree.Files(c.files);
    CPurgeEngine engine;
    // No renames, no recursion.
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), c.versions, c.days, false, "1", false), c.count);
    EXPECT_EQ(tree.Entries(), c.left);
}

// The rows show that the version limit counts numbers rather than files: with two to keep, `.8`
// stays and `.3` goes. `.007` and `.7` read as the same number and both stay. Huge numbers still
// compare correctly, and `-1` counts as a low version.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionPurgeByNumber,
    ::testing::Values(
        PurgeCase{
            "five versions keep three",
            {"bracket.prt.1", "bracket.prt.2", "bracket.prt.3", "bracket.prt.4", "bracket.prt.5"},
            3,
            0,
            {"bracket.prt.3", "bracket.prt.4", "bracket.prt.5"},
            2},
        PurgeCase{
            "numbers not files are counted", {"gear.prt.3", "gear.prt.8"}, 2, 0, {"gear.prt.8"}, 1},
        PurgeCase{"zero versions keeps one", {"a.asm.1", "a.asm.2"}, 0, 0, {"a.asm.2"}, 1},
        PurgeCase{"negative versions and days", {"a.asm.1", "a.asm.2"}, -4, -2, {"a.asm.2"}, 1},
        PurgeCase{"groups are separate",
                  {"a.prt.1", "a.prt.2", "b.drw.5", "b.drw.6"},
                  1,
                  0,
                  {"a.prt.2", "b.drw.6"},
                  2},
        PurgeCase{"files outside any group are untouched",
                  {"notes.3", "readme.txt", "drawing.drw", "model.PRT", "plain"},
                  1,
                  0,
                  {"notes.3", "readme.txt", "drawing.drw", "model.PRT", "plain"},
                  0},
        PurgeCase{"bare title and non-numeric suffix go with their group",
                  {"bracket.prt", "bracket.prt.bak", "bracket.prt.4"},
                  1,
                  0,
                  {"bracket.prt.4"},
                  2},
        PurgeCase{"without a group the bare title and backups stay",
                  {"bracket.prt", "bracket.prt.bak"},
                  1,
                  0,
                  {"bracket.prt", "bracket.prt.bak"},
                  0},
        // Each group's listing ignores letter case, so a group lists the versions of a
        // group that differs only in case; it removes those that group does not keep.
        PurgeCase{"groups differing in case keep their highest",
                  {"Bracket.prt.2", "bracket.prt.3"},
                  1,
                  0,
                  {"Bracket.prt.2", "bracket.prt.3"},
                  0},
        PurgeCase{"groups differing in case lose what they do not keep",
                  {"Bracket.prt.1", "Bracket.prt.2", "bracket.prt.3"},
                  1,
                  0,
                  {"Bracket.prt.2", "bracket.prt.3"},
                  1},
        // "a.prt.2" is the newest version of "a.prt" and the bare title of "a.prt.2".
        PurgeCase{"a version that is also a title stays",
                  {"a.prt.1", "a.prt.2", "a.prt.2.1"},
                  1,
                  0,
                  {"a.prt.2", "a.prt.2.1"},
                  1},
        PurgeCase{"what a group keeps stays",
                  {"a.prt.1", "a.prt.2", "a.prt.3", "a.prt.2.1", "a.prt.2.2"},
                  2,
                  0,
                  {"a.prt.2", "a.prt.3", "a.prt.2.1", "a.prt.2.2"},
                  1},
        PurgeCase{"leading zeros read as the same number",
                  {"a.prt.007", "a.prt.7", "a.prt.3"},
                  1,
                  0,
                  {"a.prt.007", "a.prt.7"},
                  1},
        PurgeCase{"huge numbers never remove the highest",
                  {"a.prt.99999999999999999999", "a.prt.99999999999999999998", "a.prt.1"},
                  1,
                  0,
                  {"a.prt.99999999999999999999", "a.prt.99999999999999999998"},
                  1},
        PurgeCase{
            "negative numbers are low versions", {"a.prt.-1", "a.prt.2"}, 1, 0, {"a.prt.2"}, 1}),
    CaseName);

// Age in days counts from the end of the newest file's day (14th). The file from 23:00 on the 13th
// has age 1 and the one from the 12th has age 2. A file stays while its age is below the day
// limit: with 2 days only the age-2 file goes, and with 1 day the age-1 file goes too.
TEST(VersionPurge, DaysCountFromTheEndOfTheNewestFilesDay) {
    TempTree tree;
    tree.File("part.prt.3", "", LocalTime(2026, 5, 14, 10));
    tree.File("part.prt.2", "", LocalTime(2026, 5, 13, 23));  // age 1: kept with two days
    tree.File("part.prt.1", "", LocalTime(2026, 5, 12, 12));  // age 2: removed
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 2, false, "1", false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"part.prt.2", "part.prt.3"}));

    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 1, false, "1", false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"part.prt.3"}));
}

// Being kept by number or by day is enough. With two versions and one day, version 1, from the
// newest file's own day (age 0), stays along with 3 and 2. With one version and no day limit, 1
// and 2 go.
TEST(VersionPurge, ANumberOrADayKeepsAFile) {
    TempTree tree;
    tree.File("part.prt.1", "", LocalTime(2026, 5, 14, 0, 0, 1));
    tree.File("part.prt.2", "", LocalTime(2026, 5, 10, 8));
    tree.File("part.prt.3", "", LocalTime(2026, 5, 14, 22));
    CPurgeEngine engine;
    // Version 2 is kept by number, version 1 by its day.
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 2, 1, false, "1", false), 0);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 2);
}

// Six of seven versions go. The survivor `bracket.prt.7` becomes `bracket.prt.1`, and the
// unnumbered `part.asm` gets the value too.
TEST(VersionPurge, RenamesTheSurvivorAndUnnumberedFilesWithAValue) {
    TempTree tree;
    for (int i = 1; i <= 7; ++i) tree.File("bracket.prt." + std::to_string(i), std::to_string(i));
    tree.File("part.asm", "assembly");
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, true, "1", false), 6);
    EXPECT_EQ(tree.Entries(), (Names{"bracket.prt.1", "part.asm.1"}));
    EXPECT_EQ(tree.Read("bracket.prt.1"), "7");
    EXPECT_EQ(tree.Read("part.asm.1"), "assembly");
}

// The old bare file counts as one of the two removals. It must be gone before the survivor can
// take its name.
TEST(VersionPurge, AnEmptyValueStripsTheNumberAfterTheOldBareFileIsGone) {
    TempTree tree;
    tree.File("bracket.prt", "old");
    tree.File("bracket.prt.2", "2");
    tree.File("bracket.prt.3", "3");
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, true, "", false), 2);
    EXPECT_EQ(tree.Entries(), (Names{"bracket.prt"}));
    EXPECT_EQ(tree.Read("bracket.prt"), "3");
}

// With two versions, or with a day limit, nothing is renamed: the survivor keeps its number and
// the unnumbered file keeps its name.
TEST(VersionPurge, RenamesOnlyWithOneVersionAndNoDayCheck) {
    for (const auto& [versions, days] : {std::pair{2, 0}, std::pair{1, 1}}) {
        TempTree tree;
        tree.Files({"a.prt.1", "a.prt.2", "a.prt.3", "b.prt"});
        CPurgeEngine engine;
        engine.PurgeDirectory(tree.Root(), versions, days, true, "1", false);
        EXPECT_TRUE(tree.Exists("a.prt.3")) << versions << " " << days;
        EXPECT_TRUE(tree.Exists("b.prt"));
        EXPECT_FALSE(tree.Exists("b.prt.1"));
    }
}

// With the value "5", `b.prt` becomes `b.prt.5` while the folder is scanned. The survivor
// `b.prt.1` then finds that name taken, and `a.prt.5` already has it, so no existing file is
// overwritten and nothing is counted.
TEST(VersionPurge, ARenameNeverReplacesAFile) {
    TempTree tree;
    tree.File("a.prt.5", "five");
    tree.File("b.prt", "bare");
    tree.File("b.prt.1", "one");
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, true, "5", false), 0);
    EXPECT_EQ(tree.Read("a.prt.5"), "five");
    EXPECT_EQ(tree.Read("b.prt.5"), "bare");  // renamed during the scan
    EXPECT_EQ(tree.Read("b.prt.1"), "one");   // its own rename to .5 was refused
}

// A value with path parts renames nothing, yet the removals still take place, and nothing appears
// outside the folder.
TEST(VersionPurge, ARenameValueCannotLeaveTheDirectory) {
    TempTree tree;
    tree.Files({"a.prt", "a.prt.1", "a.prt.2", "sub/keep"});
    CPurgeEngine engine;
    engine.PurgeDirectory(tree.Root(), 1, 0, true, "1/../../x", false);
    EXPECT_EQ(tree.Entries(), (Names{"a.prt.2", "sub/", "sub/keep"}));
}

// The folder `old.prt.9` does not join the group. If it did, `old.prt.2` would go as well.
TEST(VersionPurge, DirectoriesAreNeverVersions) {
    TempTree tree;
    tree.Files({"old.prt.1", "old.prt.2"});
    tree.Folder("old.prt.9");
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"old.prt.2", "old.prt.9/"}));
}

TEST(VersionPurge, RecursesOnlyWhenAsked) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2", "sub/deeper/c.prt.1",
                "sub/deeper/c.prt.2"});
    CPurgeEngine engine;
    // A trailing '/' on the root is accepted, and without recursion `sub` is left alone.
    EXPECT_EQ(engine.PurgeDirectory(tree.Root() + "/", 1, 0, false, "1", false), 1);
    EXPECT_TRUE(tree.Exists("sub/b.prt.1"));
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 2);
    EXPECT_EQ(tree.Entries(),
              (Names{"a.prt.2", "sub/", "sub/b.prt.2", "sub/deeper/", "sub/deeper/c.prt.2"}));
}

// The recorded order shows a folder's files going before those of its subfolders, depth first:
// top, a, a/b, then c.
TEST(VersionPurge, VisitsEachDirectoryBeforeItsSubdirectoriesDepthFirst) {
    TempTree tree;
    tree.Files({"x.prt.1", "x.prt.2", "a/x.prt.1", "a/x.prt.2", "a/b/x.prt.1", "a/b/x.prt.2",
                "c/x.prt.1", "c/x.prt.2"});
    testing::FaultInjectingFileSystem fileSystem;
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 4);
    const std::string root = tree.Root().substr(tree.Root().rfind('/') + 1);
    EXPECT_EQ(fileSystem.removed,
              (std::vector<std::string>{root + "/x.prt.1", "a/x.prt.1", "b/x.prt.1", "c/x.prt.1"}));
}

// The refused `a.prt.1` is not counted, and the other groups are still handled: `a.prt.2` and
// `b.prt.1` go, giving 2.
TEST(VersionPurge, AFileThatCannotBeRemovedIsNotCountedAndTheRunGoesOn) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "a.prt.3", "b.prt.1", "b.prt.2"});
    testing::FaultInjectingFileSystem fileSystem;
    fileSystem.unremovable = {"a.prt.1"};
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 2);
    EXPECT_EQ(tree.Entries(), (Names{"a.prt.1", "a.prt.3", "b.prt.2"}));
}

// The empty value would rename `a.prt.2` onto `a.prt`. Since `a.prt` could not be removed, no
// rename is tried, and only `a.prt.1` is counted.
TEST(VersionPurge, ABareTitleThatCannotBeRemovedIsNeverReplacedByTheSurvivor) {
    TempTree tree;
    tree.File("a.prt", "the bare title");
    tree.Files({"a.prt.1", "a.prt.2"});
    testing::FaultInjectingFileSystem fileSystem;
    fileSystem.unremovable = {"a.prt"};
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, true, "", false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"a.prt", "a.prt.2"}));
    EXPECT_EQ(tree.Read("a.prt"), "the bare title");
    EXPECT_TRUE(fileSystem.renamed.empty());
}

// The top folder is still purged when `sub` cannot be listed, and `unreadDirectories` reports the
// gap. On a fresh engine the flag describes each run on its own: it is clear after a full run and
// set after a run on a missing path.
TEST(VersionPurge, ADirectoryThatCannotBeListedGivesNothing) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2"});
    testing::FaultInjectingFileSystem fileSystem;
    fileSystem.brokenListing = {"sub"};
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 1);
    EXPECT_TRUE(tree.Exists("sub/b.prt.1"));
    EXPECT_TRUE(engine.LastRun().unreadDirectories);

    CPurgeEngine fresh;
    // Only `sub/b.prt.1` is left to remove, since the top folder was already purged.
    EXPECT_EQ(fresh.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 1);
    EXPECT_FALSE(fresh.LastRun().unreadDirectories);
    EXPECT_EQ(fresh.PurgeDirectory(tree.Path("missing"), 1, 0, false, "1", true), 0);
    EXPECT_TRUE(fresh.LastRun().unreadDirectories);
}

TEST(VersionPurge, RemovesReadOnlyVersions) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2"});
    ::chmod(tree.Path("a.prt.1").c_str(), 0444);
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 1);
}

}  // namespace
}  // namespace kelvex
