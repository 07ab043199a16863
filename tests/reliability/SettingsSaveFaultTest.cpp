// A settings save that fails at any step leaves the old file whole, the folder as it was,
// and the store able to save again once the fault is gone.
#include <gtest/gtest.h>

#include <string>

#include "settings/CConfigFile.h"
#include "support/TempTree.h"
#include "support/WriteStepName.h"

namespace kelvex::reliability {
namespace {

// Each instance makes exactly one WriteStep fail: the step given as the parameter.
class FailedSettingsSave : public ::testing::TestWithParam<WriteStep> {};

TEST_P(FailedSettingsSave, KeepsTheOldFileAndCanSaveAgain) {
    testing::TempTree folder;
    folder.File("neighbour.txt", "left alone");
    // The first save sets the baseline bytes and folder listing that the failed save must leave
    // untouched.
    CConfigFile store = CConfigFile::AtPath(folder.Path("kelvex.conf"));
    store.SetValue("general", "version", "0803");
    store.SetValue("general", "path", "/work/old");
    ASSERT_TRUE(store.Save());
    const std::string oldBytes = folder.Read("kelvex.conf");
    const auto oldEntries = folder.Entries();

    store.SetValue("general", "path", "/work/new");
    store.SetValue("delete", "masks", std::string(100000, 'x'));  // more than one write
    const WriteStep failing = GetParam();
    // The predicate is true only for the parameter's step.
    store.SetWriteFault([failing](WriteStep step) { return step == failing; });
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(folder.Read("kelvex.conf"), oldBytes);
    // An extra or missing entry, such as one left behind by the failed save, makes the listing
    // differ.
    EXPECT_EQ(folder.Entries(), oldEntries);
    EXPECT_EQ(folder.Read("neighbour.txt"), "left alone");

    // A fresh store reads what is on disk, not the first store's memory, so it shows the old path
    // and no "masks" entry.
    CConfigFile reread = CConfigFile::AtPath(folder.Path("kelvex.conf"));
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("general", "path"), "/work/old");
    EXPECT_EQ(reread.FindEntry("delete", "masks"), -1);

    // An empty function clears the fault, so the same store saves its pending values.
    store.SetWriteFault({});
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(folder.Entries(), oldEntries);
    CConfigFile saved = CConfigFile::AtPath(folder.Path("kelvex.conf"));
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetString("general", "path"), "/work/new");
    EXPECT_EQ(saved.GetString("delete", "masks").size(), 100000u);
}

INSTANTIATE_TEST_SUITE_P(EachStep, FailedSettingsSave,
                         ::testing::Values(WriteStep::Open, WriteStep::Write, WriteStep::Flush,
                                           WriteStep::Rename),
                         testing::WriteStepName);

}  // namespace
}  // namespace kelvex::reliability
