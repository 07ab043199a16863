#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>
#include <string>

#include "engine/CPurgeEngine.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

// The real file system, except that the first opening runs out of memory.
class FirstOpenFailsForMemory final : public IFileSystem {
public:
    std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) override {
        if (!m_failed) {
            m_failed = true;
            throw std::bad_alloc();
        }
        return SystemFileSystem().OpenDirectory(path);
    }

private:
    bool m_failed = false;
};

// One engine serves several runs, as the main dialog's preview and apply do: what one run
// met must not change what the next one does.
TEST(EngineReuse, ATrailPurgeLeavesTheNextPurgeWhole) {
    TempTree tree;
    tree.Files({"trail.txt.1", "trail.txt.2", "a.prt.1", "a.prt.2"});
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeTrailFiles(tree.Root(), 1), 1);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"trail.txt.2", "a.prt.2"}));
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.prt.2"}, false), 1);
    EXPECT_EQ(tree.Entries(), (Names{"trail.txt.2"}));
}

TEST(EngineReuse, ARunOutOfMemoryLeavesTheNextRunWhole) {
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2"});
    FirstOpenFailsForMemory fileSystem;
    CPurgeEngine engine(fileSystem);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 0);
    EXPECT_TRUE(engine.LastRun().outOfMemory);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 1);
    EXPECT_FALSE(engine.LastRun().outOfMemory);
    EXPECT_EQ(tree.Entries(), (Names{"a.prt.2"}));
}

}  // namespace
}  // namespace kelvex
