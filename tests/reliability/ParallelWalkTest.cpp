// Several folders worked on at once: whatever order the requests finish in, the run leaves
// the tree a run of one folder after the other leaves, counts what it did, stays inside the
// tree and within the descriptors the process may open.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "platform/files/StorageMedium.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using testing::FaultInjectingFileSystem;
using testing::TempTree;
using Names = std::set<std::string>;

// Version, side and trail files in every folder of a tree `levels` deep, `width` folders
// to a level.
void WriteWorkTree(const TempTree& tree, const std::string& folder, int levels, int width) {
    for (const char* name :
         {"a.prt.1", "a.prt.2", "a.prt.3", "B.asm.1", "B.asm.2", "b.asm.3", "x.log", "trail.txt.1",
          "trail.txt.2", "trail.txt.3", "bolt.drw", "bolt.drw.4"}) {
        tree.File(folder.empty() ? name : folder + '/' + name, name);
    }
    if (levels == 0) return;
    for (int i = 0; i < width; ++i) {
        const std::string child = "f" + std::to_string(i);
        WriteWorkTree(tree, folder.empty() ? child : folder + '/' + child, levels - 1, width);
    }
}

enum class Operation { Purge, PurgeKeepingTwo, Delete, Trail };

int RunOperation(Operation operation, CPurgeEngine& engine, const std::string& root) {
    switch (operation) {
        case Operation::Purge:
            return engine.PurgeDirectory(root, 1, 0, false, "1", true);
        case Operation::PurgeKeepingTwo:
            return engine.PurgeDirectory(root, 2, 0, false, "1", true);
        case Operation::Delete:
            return engine.DeleteByMasks(root, {"*.log", "*.prt.1", "*.log"}, true);
        case Operation::Trail:
            return engine.PurgeTrailFiles(root, 1);
    }
    return -1;
}

struct Outcome {
    Names left;
    int count = 0;
    bool unread = false;
};

// A waiting time of its own for every request, so that requests issued together finish in
// an order of their own.
void WaitSomeMicroseconds(std::string_view name) {
    static std::atomic<unsigned> calls{0};
    const std::size_t spread = (std::hash<std::string_view>{}(name) + calls++ * 2654435761u) % 300;
    std::this_thread::sleep_for(std::chrono::microseconds(spread));
}

Outcome RunOn(Operation operation, int parallelDirectories, bool outOfOrder) {
    TempTree tree;
    WriteWorkTree(tree, "", 2, 5);
    FaultInjectingFileSystem fileSystem;
    fileSystem.unremovable = {"a.prt.2", "trail.txt.1"};
    fileSystem.unopenable = {"f3"};
    if (outOfOrder) fileSystem.beforeRequest = WaitSomeMicroseconds;
    CPurgeEngine engine(fileSystem);
    engine.options.parallelDirectories = parallelDirectories;
    Outcome outcome;
    outcome.count = RunOperation(operation, engine, tree.Root());
    outcome.left = tree.Entries();
    outcome.unread = engine.LastRun().unreadDirectories;
    return outcome;
}

class ParallelRun : public ::testing::TestWithParam<Operation> {};

TEST_P(ParallelRun, RequestsFinishingOutOfOrderLeaveTheTreeOfARunOneFolderAtATime) {
    const Outcome sequential = RunOn(GetParam(), 1, false);
    const Outcome parallel = RunOn(GetParam(), 8, true);
    EXPECT_EQ(parallel.left, sequential.left);
    EXPECT_EQ(parallel.count, sequential.count);
    EXPECT_TRUE(parallel.unread);  // f3 and everything below it stayed
    EXPECT_GT(sequential.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, ParallelRun,
                         ::testing::Values(Operation::Purge, Operation::PurgeKeepingTwo,
                                           Operation::Delete, Operation::Trail));

TEST(ParallelWalk, CountsWhatIsGoneFromTheTree) {
    TempTree tree;
    WriteWorkTree(tree, "", 2, 4);
    const std::size_t before = tree.Entries().size();
    FaultInjectingFileSystem fileSystem;
    fileSystem.beforeRequest = WaitSomeMicroseconds;
    CPurgeEngine engine(fileSystem);
    engine.options.parallelDirectories = 6;
    const int removed = engine.DeleteByMasks(tree.Root(), {"*"}, true);
    EXPECT_EQ(static_cast<std::size_t>(removed), before - tree.Entries().size());
    EXPECT_EQ(fileSystem.removed.size(), static_cast<std::size_t>(removed));
    EXPECT_EQ(removed, 21 * 12);  // every file of the 21 folders; the folders stay
}

// While the run is under way, each folder, once listed, has its subfolder "sub" moved out
// of the tree and a link to another folder outside put in its place: the run must neither
// follow the link nor reach the folder moved away.
class SwappedForALink : public ::testing::TestWithParam<Operation> {};

TEST_P(SwappedForALink, DuringTheRunRemovesNothingOutside) {
    TempTree outside;
    outside.Files({"a.prt.1", "a.prt.2", "x.log", "trail.txt.1", "trail.txt.2"});
    const Names outsideBefore = outside.Entries();
    TempTree tree;
    for (int i = 0; i < 12; ++i) {
        const std::string folder = "d" + std::to_string(i);
        tree.Files({folder + "/a.prt.1", folder + "/a.prt.2", folder + "/sub/a.prt.1",
                    folder + "/sub/a.prt.2", folder + "/sub/deeper/a.prt.1"});
    }
    FaultInjectingFileSystem fileSystem;
    TempTree moved;  // where the real subfolders go
    fileSystem.afterListing = [&](const std::string& directory) {
        const std::string sub = tree.Path(directory + "/sub");
        if (directory.rfind('d', 0) != 0 || !std::filesystem::is_directory(sub) ||
            std::filesystem::is_symlink(sub)) {
            return;
        }
        std::filesystem::rename(sub, moved.Path(directory));
        std::filesystem::create_directory_symlink(outside.Root(), sub);
    };
    fileSystem.beforeRequest = WaitSomeMicroseconds;
    CPurgeEngine engine(fileSystem);
    engine.options.parallelDirectories = 4;
    RunOperation(GetParam(), engine, tree.Root());
    EXPECT_EQ(outside.Entries(), outsideBefore);
    EXPECT_TRUE(engine.LastRun().unreadDirectories);
    for (int i = 0; i < 12; ++i) {
        const std::string folder = "d" + std::to_string(i);
        EXPECT_EQ(tree.Exists(folder + "/a.prt.1"), GetParam() == Operation::Trail);
        EXPECT_TRUE(moved.Exists(folder + "/a.prt.1"));
        EXPECT_TRUE(moved.Exists(folder + "/deeper/a.prt.1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, SwappedForALink,
                         ::testing::Values(Operation::Purge, Operation::Delete, Operation::Trail));

// Tells whether every report came on the thread that began the run, and keeps the last.
class LastReport final : public IProgressObserver {
public:
    ProgressFigures last;
    bool elsewhere = false;
    void OnProgress(const ProgressFigures& figures) override {
        last = figures;
        elsewhere = elsewhere || std::this_thread::get_id() != m_runThread;
    }

private:
    std::thread::id m_runThread = std::this_thread::get_id();
};

TEST(ParallelWalk, StopsBetweenTwoFilesAndCountsExactly) {
    TempTree whole;
    WriteWorkTree(whole, "", 2, 5);
    const Names before = whole.Entries();
    CPurgeEngine complete;
    complete.options.parallelDirectories = 1;
    RunOperation(Operation::Purge, complete, whole.Root());
    const Names leftByACompleteRun = whole.Entries();

    TempTree tree;
    WriteWorkTree(tree, "", 2, 5);
    StopRequest stop;
    std::atomic<int> requests{0};
    FaultInjectingFileSystem fileSystem;
    fileSystem.beforeRequest = [&](std::string_view name) {
        WaitSomeMicroseconds(name);
        if (++requests == 60) stop.Request();
    };
    LastReport report;
    CPurgeEngine engine(fileSystem);
    engine.options.parallelDirectories = 8;
    engine.options.stopRequest = &stop;
    engine.options.progress = &report;
    const int count = RunOperation(Operation::Purge, engine, tree.Root());

    EXPECT_TRUE(engine.LastRun().stopped);
    const Names left = tree.Entries();
    std::vector<std::string> gone;
    for (const std::string& entry : before) {
        if (left.contains(entry)) continue;
        gone.push_back(entry);
        EXPECT_FALSE(leftByACompleteRun.contains(entry)) << entry << ": not for a complete run";
    }
    EXPECT_GT(count, 0);
    EXPECT_LT(static_cast<std::size_t>(count), before.size() - leftByACompleteRun.size());
    EXPECT_EQ(gone.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(fileSystem.removed.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(report.last.filesRemoved, count);
    EXPECT_FALSE(report.elsewhere);
}

// The process may hold few descriptors: the run narrows instead of leaving folders out.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t most) {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = most;
        ::setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_old); }

private:
    rlimit m_old{};
};

TEST(ParallelWalk, RunWithThirtyTwoDescriptorsFinishesRight) {
    TempTree expected;
    WriteWorkTree(expected, "", 3, 4);
    CPurgeEngine sequential;
    sequential.options.parallelDirectories = 1;
    const int expectedCount = RunOperation(Operation::Purge, sequential, expected.Root());

    TempTree tree;
    WriteWorkTree(tree, "", 3, 4);
    for (const int width : {16, 0}) {
        SCOPED_TRACE(width);
        CPurgeEngine engine;
        engine.options.parallelDirectories = width;
        int count = 0;
        {
            const DescriptorLimit limit(32);
            count = RunOperation(Operation::Purge, engine, tree.Root());
        }
        EXPECT_FALSE(engine.LastRun().unreadDirectories);
        EXPECT_EQ(tree.Entries(), expected.Entries());
        EXPECT_EQ(count, width == 16 ? expectedCount : 0);  // the second run finds nothing left
    }
}

// Whether two folders are ever worked on at once: each worker, right after listing one of
// the subfolders, waits a while for another to do the same.
class Meeting {
public:
    void Arrive() {
        std::unique_lock lock(m_mutex);
        ++m_inside;
        if (m_inside >= 2) m_met = true;
        m_changed.notify_all();
        if (!m_gaveUp) {
            m_gaveUp = !m_changed.wait_for(lock, std::chrono::seconds(2), [&] { return m_met; });
        }
        --m_inside;
    }
    bool Met() const { return m_met; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inside = 0;
    bool m_met = false;
    bool m_gaveUp = false;  // once: a walk of one worker must not wait at every folder
};

struct LocalCase {
    const char* description;
    StorageMedium medium;
    int topFiles;               // versions of one part in the top folder
    int folderFiles;            // and in each of its four subfolders
    const char* foldersAtOnce;  // KELVEX_PARALLEL_FOLDERS, or null
    bool severalWorkers;
};

void PrintTo(const LocalCase& c, std::ostream* out) { *out << c.description; }

class LocalWalk : public ::testing::TestWithParam<LocalCase> {};

// On a local disk the walk chooses its workers itself: several on a solid-state disk of a
// machine with several processors, once the tree shows it is no tiny one; one otherwise.
TEST_P(LocalWalk, WidensOnlyWherePayingOff) {
    const LocalCase& c = GetParam();
    if (c.severalWorkers && UsableProcessors() < 2) GTEST_SKIP() << "one processor";
    TempTree tree;
    for (int v = 1; v <= c.topFiles; ++v) tree.File("p.prt." + std::to_string(v));
    for (int f = 0; f < 4; ++f) {
        for (int v = 1; v <= c.folderFiles; ++v) {
            tree.File("f" + std::to_string(f) + "/p.prt." + std::to_string(v));
        }
    }
    const testing::ScopedVariable foldersAtOnce{"KELVEX_PARALLEL_FOLDERS", c.foldersAtOnce};
    FaultInjectingFileSystem fileSystem;
    fileSystem.medium = c.medium;
    Meeting meeting;
    fileSystem.afterListing = [&](const std::string& folder) {
        if (folder.starts_with('f')) meeting.Arrive();
    };
    CPurgeEngine engine(fileSystem);
    const int removed = engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true);
    EXPECT_EQ(meeting.Met(), c.severalWorkers);
    EXPECT_EQ(removed, c.topFiles - 1 + 4 * (c.folderFiles - 1));
    EXPECT_EQ(tree.Entries().size(), 4u + 5u);  // the folders and each one's newest version
}

INSTANTIATE_TEST_SUITE_P(
    Media, LocalWalk,
    ::testing::Values(LocalCase{"solid", StorageMedium::Solid, 1000, 50, nullptr, true},
                      LocalCase{"rotational", StorageMedium::Rotational, 1000, 50, nullptr, false},
                      LocalCase{"unknown", StorageMedium::Unknown, 1000, 50, nullptr, false},
                      LocalCase{"tiny tree", StorageMedium::Solid, 20, 20, nullptr, false},
                      LocalCase{"one folder forced", StorageMedium::Solid, 1000, 50, "1", false},
                      LocalCase{"two forced", StorageMedium::Rotational, 20, 20, "2", true}),
    [](const ::testing::TestParamInfo<LocalCase>& walk) {
        std::string name = walk.param.description;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace kelvex::reliability
