// Trees that try to lead the engine astray: links out of the tree and in loops, folders
// swapped for links while a run is under way, files that come and go, names that a shell or
// a terminal would read as something else, and trees deeper than the descriptor limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using testing::FaultInjectingFileSystem;

using Names = std::set<std::string>;
using testing::TempTree;

// What every operation could remove if it were let out of the tree.
void FillOutside(const TempTree& outside) {
    outside.Files({"x.prt.1", "x.prt.2", "x.log", "trail.txt.1", "trail.txt.2"});
}

void RunEveryOperation(const std::string& root) {
    CPurgeEngine purge;
    purge.PurgeDirectory(root, 1, 0, false, "1", true);
    CPurgeEngine renaming;
    renaming.PurgeDirectory(root, 1, 0, true, "", true);
    CPurgeEngine remove;
    remove.DeleteByMasks(root, {"*.log", "*.prt.*", "*"}, true);
    CPurgeEngine trail;
    trail.PurgeTrailFiles(root, 1);
}

TEST(HostileTree, LinksOutOfTheTreeAndLoopsLeadNowhere) {
    TempTree outside;
    FillOutside(outside);
    const Names outsideBefore = outside.Entries();
    TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "sub/b.log"});
    tree.Link("out", outside.Root());
    tree.Link("sub/up", "..");
    tree.Link("sub/self", "self");  // a link to itself
    tree.Link("sub/deeper/root", tree.Root());
    tree.Link("x.prt.3", outside.Root());  // a version-named link to a folder
    RunEveryOperation(tree.Root());
    EXPECT_EQ(outside.Entries(), outsideBefore);
    // The links to folders stay; the self link is a plain entry and matched "*".
    EXPECT_EQ(tree.Entries(),
              (Names{"out", "sub/", "sub/up", "sub/deeper/", "sub/deeper/root", "x.prt.3"}));
}

TEST(HostileTree, AMatchingLinkIsRemovedAsALink) {
    TempTree outside;
    FillOutside(outside);
    const Names outsideBefore = outside.Entries();
    TempTree tree;
    tree.Link("a.prt.1", outside.Path("x.prt.2"));
    tree.File("a.prt.2");
    tree.Link("n.log", outside.Path("x.log"));
    tree.Link("dangling.log", outside.Path("gone"));
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 1);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.log"}, false), 2);
    EXPECT_EQ(tree.Entries(), (Names{"a.prt.2"}));
    EXPECT_EQ(outside.Entries(), outsideBefore);
}

// A folder of the tree is swapped for a link to the outside, a thousand times, while runs go
// on; whatever they meet, they must never reach the outside.
TEST(HostileTree, AFolderSwappedForALinkDuringARunNeverLetsItOut) {
    TempTree outside;
    FillOutside(outside);
    const Names outsideBefore = outside.Entries();
    TempTree tree;
    tree.Files({"sub/y.prt.1", "sub/y.prt.2", "sub/deep/z.log"});
    const std::string sub = tree.Path("sub");
    const std::string held = tree.Path("held");

    std::atomic<bool> done = false;
    std::thread swapper([&] {
        for (int i = 0; i < 1000; ++i) {
            if (::rename(sub.c_str(), held.c_str()) != 0) continue;
            ::symlink(outside.Root().c_str(), sub.c_str());
            std::this_thread::yield();
            ::unlink(sub.c_str());
            ::rename(held.c_str(), sub.c_str());
        }
        done = true;
    });
    int runs = 0;
    while (!done) {
        RunEveryOperation(tree.Root());
        ++runs;
    }
    swapper.join();
    EXPECT_GT(runs, 0);
    EXPECT_EQ(outside.Entries(), outsideBefore);
}

// Files come and go while the runs go on: nothing crashes, the count is what was really
// removed, and a file no rule matches is never touched.
TEST(HostileTree, FilesChangingDuringARunAreCountedAsReallyRemoved) {
    TempTree tree;
    tree.File("keep.txt");
    std::atomic<bool> done = false;
    std::thread churner([&] {
        for (int i = 0; i < 3000; ++i) {
            const std::string name = "f.prt." + std::to_string(i % 40 + 1);
            if (i % 3 == 2) {
                ::unlink(tree.Path(name).c_str());
            } else {
                const std::string folder = i % 2 ? "sub/" : "";
                tree.File(folder + name);
// GCC 12 at -O3 takes the string sum below for a copy onto itself and warns falsely
// (gcc.gnu.org bug 105329); other compilers and versions see nothing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
                tree.File("g" + std::to_string(i % 7) + ".log");
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
            }
        }
        done = true;
    });
    int runs = 0;
    while (!done) {
        FaultInjectingFileSystem fileSystem;  // records what was really removed
        CPurgeEngine engine(fileSystem);
        const int purged = engine.PurgeDirectory(tree.Root(), 1, 0, true, "1", true);
        const int deleted = engine.DeleteByMasks(tree.Root(), {"*.log"}, true);
        EXPECT_EQ(purged + deleted, static_cast<int>(fileSystem.removed.size()));
        ++runs;
    }
    churner.join();
    EXPECT_GT(runs, 0);
    EXPECT_TRUE(tree.Exists("keep.txt"));
}

struct HostileName {
    const char* description;
    std::string base;
};

class HostileNames : public ::testing::TestWithParam<HostileName> {};

// Every name is taken literally: a base that looks like a pattern, an option or a terminal
// command purges only its own versions and matches only its own masks.
TEST_P(HostileNames, AreOrdinaryNames) {
    const std::string base = GetParam().base;
    TempTree tree;
    tree.Files({base + ".prt.1", base + ".prt.2", base + ".prt", base + ".log", base + ".txt",
                "plain.prt.1", "plain.txt"});
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", false), 2);
    EXPECT_EQ(engine.DeleteByMasks(tree.Root(), {"*.log"}, false), 1);
    EXPECT_EQ(tree.Entries(), (Names{base + ".prt.2", base + ".txt", "plain.prt.1", "plain.txt"}));
}

// 249 bytes: base.prt.N is then 255 bytes, the longest name the file systems allow.
const std::string kLongBase(249, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileNames,
    ::testing::Values(HostileName{"Blanks", " a  b "}, HostileName{"Newline", "a\nb"},
                      HostileName{"LeadingDash", "-rf"}, HostileName{"Star", "*"},
                      HostileName{"Question", "?"}, HostileName{"Bracket", "[a-z]"},
                      HostileName{"Escape", "\x1b[2J\x1b]0;x\x07"},
                      HostileName{"NotUtf8", "caf\xe9\xff\xfe"},
                      HostileName{"Backslash", "c:\\work\\"}, HostileName{"Longest", kLongBase}),
    [](const ::testing::TestParamInfo<HostileName>& param) { return param.param.description; });

TEST(HostileNames, ARenameBeyondTheLongestNameIsRefusedQuietly) {
    TempTree tree;
    const std::string bare = kLongBase + ".prt";                // 253 bytes, 255 with ".1"
    const std::string longer = std::string(251, 'm') + ".prt";  // 255 bytes, 257 with ".1"
    tree.Files({bare, longer, bare + ".7", bare + ".3"});
    ASSERT_TRUE(tree.Exists(longer));
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, true, "1", false), 2);
    EXPECT_EQ(tree.Entries(), (Names{bare + ".1", longer}));
}

// A tree deeper than the descriptors a process may hold. The walk holds a folder open while
// a subfolder of it is still to be opened: with a second subfolder waiting on every level it
// keeps one descriptor per level, so it reaches as deep as the limit allows, purges every
// level it reaches, leaves the rest untouched and says so, without crashing. A plain chain
// of single subfolders needs no more than a few descriptors and is purged whole.
TEST(HostileTree, DeeperThanTheDescriptorLimit) {
    constexpr int kDepth = 300;
    constexpr rlim_t kDescriptors = 64;
    for (const bool waitingSibling : {true, false}) {
        SCOPED_TRACE(waitingSibling ? "a sibling waits on every level" : "a plain chain");
        TempTree tree;
        std::string level = tree.Root();
        std::vector<std::string> levels;
        for (int i = 0; i < kDepth; ++i) {
            levels.push_back(level);
            for (const char* file : {"/v.prt.1", "/v.prt.2"}) {
                std::FILE* f = std::fopen((level + file).c_str(), "w");
                ASSERT_NE(f, nullptr);
                std::fclose(f);
            }
            if (waitingSibling) {
                ASSERT_EQ(::mkdir((level + "/e").c_str(), 0755), 0);
            }
            level += "/d";
            ASSERT_EQ(::mkdir(level.c_str(), 0755), 0);
        }

        // The sanitizers need a descriptor of their own the first time they check a type: a
        // small walk meets the walk's types while descriptors are still free.
        TempTree warmUp;
        warmUp.Files({"sub/w.prt.1"});

        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CPurgeEngine().PurgeDirectory(warmUp.Root(), 1, 0, false, "1", true);
            const rlimit limit{kDescriptors, kDescriptors};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(3);
            CPurgeEngine engine;
            const int count = engine.PurgeDirectory(levels.front(), 1, 0, false, "1", true);
            if (engine.LastRun().unreadDirectories != waitingSibling) ::_exit(5);
            ::_exit(::write(channel[1], &count, sizeof count) == sizeof count ? 0 : 4);
        }
        ::close(channel[1]);
        int count = -1;
        const ssize_t got = ::read(channel[0], &count, sizeof count);
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the purge died, status " << status;
        ASSERT_EQ(WEXITSTATUS(status), 0);
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof count));

        EXPECT_GT(count, 0);
        if (waitingSibling) {
            EXPECT_LT(count, kDepth);
        } else {
            EXPECT_EQ(count, kDepth);
        }
        // The levels purged are exactly the first `count`; every highest version is there.
        for (int i = 0; i < kDepth; ++i) {
            struct stat info {};
            EXPECT_EQ(
                ::stat((levels[static_cast<std::size_t>(i)] + "/v.prt.1").c_str(), &info) == 0,
                i >= count)
                << "level " << i;
            EXPECT_EQ(::stat((levels[static_cast<std::size_t>(i)] + "/v.prt.2").c_str(), &info), 0);
        }
    }
}

}  // namespace
}  // namespace kelvex::reliability
