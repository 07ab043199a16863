/*
 * Drives CConfigFile::Save through its injected write fault. The hook is called with each
 * WriteStep in turn, and returning true makes that step fail. The failing cases check that the
 * previous file keeps its bytes, that no temporary file is left, and that no file appears where
 * none was. The passing case fixes the step order as Open, Write, Flush, Rename. Further tests
 * check that copies carry the hook, that a missing folder or a folder at the path makes Save fail,
 * and that ReadWholeFile returns exact bytes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files/WholeFile.h"
#include "settings/CConfigFile.h"
#include "support/TempTree.h"
#include "support/WriteStepName.h"

namespace kelvex {
namespace {

using testing::TempTree;

const std::string kOldText = "[general]\r\nversion = 0803\r\npath = /old\r\n\r\n";

class FailedSave : public ::testing::TestWithParam<WriteStep> {};

TEST_P(FailedSave, LeavesThePreviousFileWholeAndNoTemporaryFile) {
    TempTree tree;
    tree.File("kelvex.conf", kOldText);
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("general", "path", "/new");
    std::vector<WriteStep> seen;
    // The hook records every step it is asked about, so seen.back() shows that Save stopped at the
    // faulted step and asked about no later one.
    config.SetWriteFault([&seen](WriteStep step) {
        seen.push_back(step);
        return step == GetParam();
    });

    EXPECT_FALSE(config.Save());
    EXPECT_EQ(seen.back(), GetParam());
    EXPECT_EQ(tree.Read("kelvex.conf"), kOldText);
    // Entries lists the whole folder, so a temporary file left behind after Open, Write or Flush
    // would show up here as a second name.
    EXPECT_EQ(tree.Entries(), std::set<std::string>{"kelvex.conf"});
}

TEST_P(FailedSave, CreatesNoFileWhereNoneWas) {
    TempTree tree;
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("general", "path", "/new");
    // With no file at the start, the folder must stay empty whichever step fails, including
    // Rename.
    config.SetWriteFault([](WriteStep step) { return step == GetParam(); });

    EXPECT_FALSE(config.Save());
    EXPECT_TRUE(tree.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, FailedSave,
                         ::testing::Values(WriteStep::Open, WriteStep::Write, WriteStep::Flush,
                                           WriteStep::Rename),
                         testing::WriteStepName);

TEST(AtomicSave, SucceedsThroughEveryStepInOrderAndLeavesOnlyTheFile) {
    TempTree tree;
    tree.File("kelvex.conf", kOldText);
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("a", "x", "1");
    std::vector<WriteStep> seen;
    config.SetWriteFault([&seen](WriteStep step) {
        seen.push_back(step);
        // Returning false lets every step pass, so seen holds the full sequence Save walks
        // through.
        return false;
    });

    ASSERT_TRUE(config.Save());
    EXPECT_EQ(seen, (std::vector<WriteStep>{WriteStep::Open, WriteStep::Write, WriteStep::Flush,
                                            WriteStep::Rename}));
    EXPECT_EQ(tree.Read("kelvex.conf"), "[a]\r\nx = 1\r\n\r\n");
    EXPECT_EQ(tree.Entries(), std::set<std::string>{"kelvex.conf"});
}

TEST(AtomicSave, CopiesOfTheStoreKeepTheInjectedFault) {
    TempTree tree;
    tree.File("kelvex.conf", kOldText);
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetWriteFault([](WriteStep step) { return step == WriteStep::Rename; });
    // The copy is made after SetWriteFault is called, so its Save failing at Rename shows that the
    // hook came along with the copy.
    CConfigFile copy(config);
    copy.SetValue("a", "x", "1");
    EXPECT_FALSE(copy.Save());
    EXPECT_EQ(tree.Read("kelvex.conf"), kOldText);
}

TEST(AtomicSave, FailsWhereTheFolderIsMissingOrThePathIsAFolder) {
    TempTree tree;
    tree.Folder("kelvex.conf");
    CConfigFile config = CConfigFile::AtPath(tree.Path("missing/kelvex.conf"));
    config.SetValue("a", "x", "1");
    EXPECT_FALSE(config.Save());
    EXPECT_FALSE(CConfigFile(config).Save());  // same path
    CConfigFile onFolder = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    onFolder.SetValue("a", "x", "1");
    EXPECT_FALSE(onFolder.Save());
    // The folder shows in the listing as kelvex.conf/. Neither failed save created the missing
    // folder or placed a file beside it.
    EXPECT_EQ(tree.Entries(), std::set<std::string>{"kelvex.conf/"});
}

TEST(AtomicSave, ReadWholeFileGivesTheExactBytes) {
    TempTree tree;
    // The six bytes include a NUL, a CR LF pair and a high byte. The explicit length keeps the NUL
    // from ending the string.
    const std::string bytes("a\0b\r\n\xFF", 6);
    tree.File("data", bytes);
    EXPECT_EQ(ReadWholeFile(tree.Path("data")), bytes);
    // An absent file gives nullopt, not an empty string, so a caller can tell missing from empty.
    EXPECT_EQ(ReadWholeFile(tree.Path("absent")), std::nullopt);
}

}  // namespace
}  // namespace kelvex
