// Faults of the file system injected under each engine operation: the outcome must be the
// fault-free outcome less exactly what the fault stopped, and nothing else may change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using testing::FaultInjectingFileSystem;

using Names = std::set<std::string>;

// Version files, side files and trail files at three depths and in a sibling.
const std::vector<std::string> kTree = {
    "a.prt.1",         "a.prt.2",          "a.prt.3",          "b.log",          "trail.txt.1",
    "trail.txt.2",     "sub/c.prt.1",      "sub/c.prt.2",      "sub/c.log",      "sub/trail.txt.1",
    "sub/trail.txt.2", "sub/deep/d.prt.1", "sub/deep/d.prt.2", "sub/deep/d.log", "other/e.prt.1",
    "other/e.prt.2",   "other/e.log"};

enum class Operation { Purge, Delete, Trail };

// Runs one operation on the whole tree and returns the engine's count of files removed. With these
// arguments, the fault-free purge removes every version but the highest of each name (a.prt.1 and
// a.prt.2, keeping a.prt.3), the delete removes every "*.log", and the trail purge keeps only the
// highest-numbered trail file.
int RunOperation(Operation operation, CPurgeEngine& engine, const std::string& root) {
    switch (operation) {
        case Operation::Purge:
            return engine.PurgeDirectory(root, 1, 0, false, "1", true);
        case Operation::Delete:
            return engine.DeleteByMasks(root, {"*.log"}, true);
        case Operation::Trail:
            return engine.PurgeTrailFiles(root, 1);
    }
    // Reached only for a value outside the enum; -1 can never equal a case's expected count, so
    // such a case fails.
    return -1;
}

// One InjectedFault parameter: the operation to run, how the fault is armed on the file system,
// and the relative paths the run must remove, which is the fault-free set less what the fault
// keeps.
struct FaultCase {
    const char* description;
    Operation operation;
    // Receives only the last component of the temporary root, because the faults here use bare
    // entry names such as "sub" or "c.log"; the top folder is faulted through that name.
    std::function<void(FaultInjectingFileSystem&, const std::string& rootName)> inject;
    Names removed;  // relative paths
};

// Test listings name a case by its description, not by its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.description; }

class InjectedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InjectedFault, ChangesNothingButWhatTheRunCouldDo) {
    const FaultCase& c = GetParam();
    testing::TempTree tree;
    // Each file holds its own relative path as content, so reading the survivors back shows that
    // none was rewritten or swapped with another.
    for (const std::string& file : kTree) tree.File(file, file);
    const Names before = tree.Entries();

    FaultInjectingFileSystem fileSystem;
    const std::string root = tree.Root();
    // For a root of "/tmp/abc" the hook gets "abc"; it runs before the engine is built over the
    // file system.
    c.inject(fileSystem, root.substr(root.rfind('/') + 1));
    CPurgeEngine engine(fileSystem);
    // The count must match exactly: in PurgeWithAnUnremovableFile it is 6, not 7, because the
    // failed removal of a.prt.1 is not counted.
    EXPECT_EQ(RunOperation(c.operation, engine, root), static_cast<int>(c.removed.size()));

    // Expected entries are those present before less the removed paths, so folders and every
    // unmatched file must still be there.
    Names expected;
    for (const std::string& entry : before) {
        if (!c.removed.contains(entry)) expected.insert(entry);
    }
    EXPECT_EQ(tree.Entries(), expected);
    for (const std::string& file : kTree) {
        if (tree.Exists(file)) {
            EXPECT_EQ(tree.Read(file), file) << file;
        }
    }
    // The file system must record no rename, since none of these operations, as called here, may
    // rename a file.
    EXPECT_TRUE(fileSystem.renamed.empty());
}

const auto kNoFault = [](FaultInjectingFileSystem&, const std::string&) {};

// Faulted expectations follow from the fault-free ones. An unopenable "sub" keeps everything below
// it, sub/deep included. A listing of "sub" that breaks part way also removes nothing there. An
// unopenable or broken top removes nothing and counts 0. TrailWithUnremovableFiles keeps both
// trail.txt.1 files, top and sub, because a bare name matches at every depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, InjectedFault,
    ::testing::Values(FaultCase{"PurgeWithoutFaults",
                                Operation::Purge,
                                kNoFault,
                                {"a.prt.1", "a.prt.2", "trail.txt.1", "sub/c.prt.1",
                                 "sub/trail.txt.1", "sub/deep/d.prt.1", "other/e.prt.1"}},
                      FaultCase{"PurgeWithAnUnremovableFile",
                                Operation::Purge,
                                [](auto& fs, auto&) { fs.unremovable = {"a.prt.1"}; },
                                {"a.prt.2", "trail.txt.1", "sub/c.prt.1", "sub/trail.txt.1",
                                 "sub/deep/d.prt.1", "other/e.prt.1"}},
                      FaultCase{"PurgeWithAnUnopenableFolder",
                                Operation::Purge,
                                [](auto& fs, auto&) { fs.unopenable = {"sub"}; },
                                {"a.prt.1", "a.prt.2", "trail.txt.1", "other/e.prt.1"}},
                      FaultCase{"PurgeWithAListingBrokenHalfWay",
                                Operation::Purge,
                                [](auto& fs, auto&) { fs.brokenListing = {"sub"}; },
                                {"a.prt.1", "a.prt.2", "trail.txt.1", "other/e.prt.1"}},
                      FaultCase{"PurgeWithTheTopListingBroken",
                                Operation::Purge,
                                [](auto& fs, auto& root) { fs.brokenListing = {root}; },
                                {}},
                      FaultCase{"PurgeWithTheTopUnopenable",
                                Operation::Purge,
                                [](auto& fs, auto& root) { fs.unopenable = {root}; },
                                {}},
                      FaultCase{"DeleteWithoutFaults",
                                Operation::Delete,
                                kNoFault,
                                {"b.log", "sub/c.log", "sub/deep/d.log", "other/e.log"}},
                      FaultCase{"DeleteWithAnUnremovableFile",
                                Operation::Delete,
                                [](auto& fs, auto&) { fs.unremovable = {"c.log"}; },
                                {"b.log", "sub/deep/d.log", "other/e.log"}},
                      FaultCase{"DeleteWithAnUnopenableFolder",
                                Operation::Delete,
                                [](auto& fs, auto&) { fs.unopenable = {"deep"}; },
                                {"b.log", "sub/c.log", "other/e.log"}},
                      FaultCase{"DeleteWithAListingBrokenHalfWay",
                                Operation::Delete,
                                [](auto& fs, auto&) { fs.brokenListing = {"sub"}; },
                                {"b.log", "other/e.log"}},
                      FaultCase{"DeleteWithTheTopListingBroken",
                                Operation::Delete,
                                [](auto& fs, auto& root) { fs.brokenListing = {root}; },
                                {}},
                      FaultCase{"TrailWithoutFaults",
                                Operation::Trail,
                                kNoFault,
                                {"trail.txt.1", "sub/trail.txt.1"}},
                      FaultCase{"TrailWithUnremovableFiles",
                                Operation::Trail,
                                [](auto& fs, auto&) { fs.unremovable = {"trail.txt.1"}; },
                                {}},
                      FaultCase{"TrailWithAListingBrokenHalfWay",
                                Operation::Trail,
                                [](auto& fs, auto&) { fs.brokenListing = {"sub"}; },
                                {"trail.txt.1"}}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return param.param.description; });

// One FailedRename parameter: the rename value passed to the purge, the names whose rename fails,
// the expected tree as current name mapped to the file it started as, and the expected count.
struct RenameCase {
    const char* description;
    std::string renameValue;
    Names unrenamable;
    std::map<std::string, std::string> left;  // name -> the file it was
    int count;
};

void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.description; }

class FailedRename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(FailedRename, LeavesTheFileUnderItsOldNameAndCountsOnlyRemovals) {
    const RenameCase& c = GetParam();
    testing::TempTree tree;
    // Contents are the original names, so a renamed survivor can be traced back: a.prt.3 renamed
    // to a.prt.1 still reads "a.prt.3".
    for (const char* file : {"a.prt.1", "a.prt.2", "a.prt.3", "part.asm"}) tree.File(file, file);
    FaultInjectingFileSystem fileSystem;
    fileSystem.unrenamable = {c.unrenamable.begin(), c.unrenamable.end()};
    CPurgeEngine engine(fileSystem);
    // The count stays 2 in every case, for a.prt.1 and a.prt.2; renames that are done or refused
    // are not counted.
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, true, c.renameValue, false), c.count);

    std::map<std::string, std::string> left;
    for (const std::string& name : tree.Entries()) left[name] = tree.Read(name);
    EXPECT_EQ(left, c.left);
}

// With value "1", the surviving a.prt.3 becomes a.prt.1 and part.asm becomes part.asm.1. A refused
// rename leaves that file under its old name, while the other rename and both removals still
// happen. With an empty value, part.asm keeps its name even without a fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRename,
    ::testing::Values(
        RenameCase{"NoFault", "1", {}, {{"a.prt.1", "a.prt.3"}, {"part.asm.1", "part.asm"}}, 2},
        RenameCase{"SurvivorStays",
                   "1",
                   {"a.prt.3"},
                   {{"a.prt.3", "a.prt.3"}, {"part.asm.1", "part.asm"}},
                   2},
        RenameCase{"UnnumberedFileStays",
                   "1",
                   {"part.asm"},
                   {{"a.prt.1", "a.prt.3"}, {"part.asm", "part.asm"}},
                   2},
        RenameCase{"StrippingTheNumberFails",
                   "",
                   {"a.prt.3"},
                   {{"a.prt.3", "a.prt.3"}, {"part.asm", "part.asm"}},
                   2}),
    [](const ::testing::TestParamInfo<RenameCase>& param) { return param.param.description; });

}  // namespace
}  // namespace kelvex::reliability
