// Where the journal lives on Linux, and a journal that cannot be had or written: a clear
// failure, and a run's account that reads back as far as it was written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <string>

#include "app/journal/JournalFolder.h"
#include "support/AccountHome.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"
#include "support/TrashTestTools.h"

namespace kelvex {
namespace {

using testing::ScopedVariable;
using testing::TempTree;

// A fixed start time keeps the run file names independent of the clock.
const std::chrono::system_clock::time_point kStart =
    std::chrono::system_clock::from_time_t(1738324984);

TEST(JournalFolderPosix, LivesInTheStateFolderOfTheXdgBaseDirectories) {
    TempTree home;
    const ScopedVariable homeVariable("HOME", home.Root().c_str());
    // An unset, an empty and a relative XDG_STATE_HOME all fall back to HOME/.local/state. The
    // cast gives the initializer list a single element type, const char*.
    for (const char* state : {static_cast<const char*>(nullptr), "", "relative/state"}) {
        const ScopedVariable stateVariable("XDG_STATE_HOME", state);
        JournalFolder folder;
        ASSERT_EQ(JournalFolder::Open(folder), PrivateFailure::None);
        EXPECT_EQ(folder.Path(), home.Path(".local/state/kelvex/runs"));
    }
    // The folders made for the fallback are private to the user: mode bits 0700 on .local/state.
    struct stat info {};
    ASSERT_EQ(::stat(home.Path(".local/state").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    TempTree state;
    // An absolute XDG_STATE_HOME is used as it is, with kelvex/runs directly below it and no
    // .local/state.
    const ScopedVariable stateVariable("XDG_STATE_HOME", state.Root().c_str());
    JournalFolder folder;
    ASSERT_EQ(JournalFolder::Open(folder), PrivateFailure::None);
    EXPECT_EQ(folder.Path(), state.Path("kelvex/runs"));
}

TEST(JournalFolderPosix, NoHomeFolderNoJournal) {
    const ScopedVariable home("HOME", nullptr);
    const ScopedVariable state("XDG_STATE_HOME", nullptr);
    // The lambda runs in an account with no home folder. Its answer comes back as text, the
    // integer value of the failure. An empty result means no such account could be set up, and the
    // test then skips.
    const std::optional<std::string> answer = testing::InAccountWithHome(std::nullopt, [] {
        JournalFolder folder;
        return std::to_string(static_cast<int>(JournalFolder::Open(folder)));
    });
    if (!answer) GTEST_SKIP() << "the system allows no namespace of its own to this user";
    EXPECT_EQ(*answer, std::to_string(static_cast<int>(PrivateFailure::NoPlace)));
}

TEST(JournalFolderPosix, AJournalFolderThatIsALinkIsRefused) {
    TempTree state;
    const ScopedVariable stateVariable("XDG_STATE_HOME", state.Root().c_str());
    state.Folder("kelvex");
    state.Folder("theirs");
    // Here runs is a symbolic link to another folder. Open must refuse it, and nothing may be
    // written into the link's target.
    state.Link("kelvex/runs", state.Path("theirs"));
    JournalFolder folder;
    EXPECT_EQ(JournalFolder::Open(folder), PrivateFailure::Link);
    EXPECT_TRUE(testing::NamesIn(state.Path("theirs")).empty());
}

// A disk that fills during the run: the flush says so, nothing more is written, and what
// reached the disk reads back with its torn last line left out.
TEST(JournalFolderPosix, AFullDiskEndsTheJournalWhereItFilled) {
    TempTree state;
    const ScopedVariable stateVariable("XDG_STATE_HOME", state.Root().c_str());
    // A 64k file system mounted over the state folder fills within a single run. Mounting may be
    // refused, in which case the test skips.
    const testing::SmallFileSystem small(state.Root(), "64k");
    if (!small.Mounted()) {
        GTEST_SKIP() << "no file system of its own: " << std::strerror(small.Error());
    }
    JournalFolder folder;
    ASSERT_EQ(JournalFolder::Open(folder), PrivateFailure::None);
    RunJournal journal;
    ASSERT_EQ(folder.StartRun(kStart, journal), PrivateFailure::None);
    journal.Add(JsonObject().Add("type", "run"));
    ASSERT_EQ(journal.Flush(), PrivateFailure::None);
    // One thousand records, each holding a 300-byte name, come to more than 300000 bytes, far
    // beyond 64k, so this flush must meet the full disk.
    const std::string name(300, 'n');
    for (int i = 0; i < 1000; ++i) {
        journal.Add(JsonObject().Add("type", "removed").Add("path", PathValue(name)));
    }
    EXPECT_EQ(journal.Flush(), PrivateFailure::DiskFull);
    // Once the disk is full, the failure sticks: Finish reports it again and Failure() keeps it.
    journal.Add(JsonObject().Add("type", "end"));
    EXPECT_EQ(journal.Finish(), PrivateFailure::DiskFull);
    EXPECT_EQ(journal.Failure(), PrivateFailure::DiskFull);

    const JsonLines read = *folder.ReadRun(journal.Name());
    // The partial last line is left out silently: no failure is reported, and the count lies
    // between the first record alone and all 1001 records.
    EXPECT_EQ(read.failure, "");
    EXPECT_GT(read.objects.size(), 1u);
    EXPECT_LT(read.objects.size(), 1001u);
    EXPECT_EQ(read.objects.front().Text("type"), "run");
    EXPECT_EQ(read.objects.back().Text("type"), "removed");  // no end: an interrupted run
}

TEST(JournalFolderPosix, AReadOnlyFileSystemIsSaidAsSuch) {
    TempTree state;
    const ScopedVariable stateVariable("XDG_STATE_HOME", state.Root().c_str());
    const testing::SmallFileSystem small(state.Root(), "64k");
    if (!small.Mounted()) {
        GTEST_SKIP() << "no file system of its own: " << std::strerror(small.Error());
    }
    // The file system is read-only before Open runs, so Open cannot make its folders and must
    // report that particular reason.
    ASSERT_TRUE(small.MakeReadOnly());
    JournalFolder folder;
    EXPECT_EQ(JournalFolder::Open(folder), PrivateFailure::ReadOnlyFileSystem);
}

}  // namespace
}  // namespace kelvex
