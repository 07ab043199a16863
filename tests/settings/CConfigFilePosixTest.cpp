/*
 * Loading from a FIFO must fail at once instead of waiting for a writer. The entry set before the
 * Load call must remain as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "settings/CConfigFile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(CConfigFile, LoadOfAFifoFailsAtOnceWithoutChangingTheStore) {
    testing::TempTree tree;
    ::mkfifo(tree.Path("fifo").c_str(), 0600);  // would block a plain open for good
    CConfigFile config = CConfigFile::AtPath(tree.Path("fifo"));
    config.SetValue("a", "x", "1");
    EXPECT_FALSE(config.Load());
    EXPECT_EQ(config.Entries(), (std::vector<ConfigEntry>{{"a", "x", "1"}}));
}

}  // namespace
}  // namespace kelvex
