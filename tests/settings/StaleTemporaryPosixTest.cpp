// A save that is killed part way leaves its temporary file behind; the next save removes
// such leftovers, and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <set>
#include <string>

#include "platform/files/WholeFile.h"
#include "settings/CConfigFile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(StaleTemporaries, TheNextSaveRemovesOnlyOurOwnLeftovers) {
    TempTree tree;
    const std::time_t now = std::time(nullptr);
    const std::time_t twoMinutesAgo = now - 120;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid());

    // Removed: ours, and old or from an ended process.
    tree.File(".kelvex.conf.tmp-1234", "", twoMinutesAgo);  // made by an earlier version
    tree.File(".kelvex.conf.tmp-" + alive + "-77", "", twoMinutesAgo);
    tree.File(".kelvex.conf.tmp-" + dead + "-77", "");
    // Kept: in use, of another pattern, another file's, or not a plain file of ours.
    tree.File(".kelvex.conf.tmp-1234-", "", twoMinutesAgo);
    tree.File(".kelvex.conf.tmp-" + alive + "-78", "");
    tree.File(".kelvex.conf.tmp-99", "");
    tree.File(".kelvex.conf.tmp-abc", "", twoMinutesAgo);
    tree.File(".kelvex.conf.tmp-", "", twoMinutesAgo);
    tree.File("kelvex.conf.tmp-1", "", twoMinutesAgo);
    tree.File(".other.conf.tmp-1", "", twoMinutesAgo);
    // Another user's: only root can make one.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        tree.File(".kelvex.conf.tmp-2", "", twoMinutesAgo);
        ASSERT_EQ(::chown(tree.Path(".kelvex.conf.tmp-2").c_str(), 12345, 12345), 0);
    }
    tree.Folder(".kelvex.conf.tmp-3");
    tree.File("outside", "keep me");
    tree.Link(".kelvex.conf.tmp-4", tree.Path("outside"));
    tree.SetWritten(".kelvex.conf.tmp-4", twoMinutesAgo);

    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("general", "path", "/work");
    ASSERT_TRUE(config.Save());

    Names expected = {".kelvex.conf.tmp-1234-",
                      ".kelvex.conf.tmp-" + alive + "-78",
                      ".kelvex.conf.tmp-99",
                      ".kelvex.conf.tmp-abc",
                      ".kelvex.conf.tmp-",
                      "kelvex.conf.tmp-1",
                      ".other.conf.tmp-1",
                      ".kelvex.conf.tmp-3/",
                      ".kelvex.conf.tmp-4",
                      "outside",
                      "kelvex.conf"};
    if (asRoot) expected.insert(".kelvex.conf.tmp-2");
    EXPECT_EQ(tree.Entries(), expected);
    EXPECT_EQ(tree.Read("outside"), "keep me");
}

// A process killed in the middle of its save, then a save by another process.
TEST(StaleTemporaries, ASaveKilledPartWayIsCleanedUpByTheNext) {
    TempTree tree;
    const std::string path = tree.Path("kelvex.conf");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed after its temporary file was written, before it took the target's place.
        WriteFileAtomically(path, "half", [](WriteStep step) {
            if (step == WriteStep::Flush) ::kill(::getpid(), SIGKILL);
            return false;
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(tree.Entries().size(), 2u);  // the file and the leftover

    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(tree.Entries(), Names{"kelvex.conf"});
    EXPECT_EQ(tree.Read("kelvex.conf"), "new");
}

}  // namespace
}  // namespace kelvex
