// A folder and files of this user alone: made with their modes, never reached through a link,
// and each refusal or system failure told as such.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/PrivateFolder.h"
#include "support/TempTree.h"
#include "support/TrashTestTools.h"

namespace kelvex {
namespace {

using testing::TempTree;

// Uses lstat, so a link reports its own mode. Masking with 07777 keeps the permission and special
// bits. A failed lstat is recorded and yields 0, since info starts zeroed.
unsigned ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Asks for base/kelvex/runs, one component per list entry.
PrivateFailure OpenAt(const std::string& base, PrivateFolder& folder) {
    return PrivateFolder::Open(base, {"kelvex", "runs"}, folder);
}

TEST(PrivateFolder, MakesTheMissingFoldersForThisUserAlone) {
    TempTree tree;
    PrivateFolder folder;
    // The base does not exist yet, so state and state/deeper are made along with the two
    // components.
    ASSERT_EQ(OpenAt(tree.Path("state/deeper"), folder), PrivateFailure::None);
    EXPECT_EQ(folder.Path(), tree.Path("state/deeper/kelvex/runs"));
    // Every folder made, including the base and its parents, must be owner-only 0700.
    for (const char* made :
         {"state", "state/deeper", "state/deeper/kelvex", "state/deeper/kelvex/runs"}) {
        EXPECT_EQ(ModeOf(tree.Path(made)), 0700u) << made;
    }
}

// The user's own folder, made by hand or another program, is closed to others.
TEST(PrivateFolder, ClosesItsOwnFoldersToOthers) {
    TempTree tree;
    // The existing folders are loosened to 0755 and 0777 first. Open must tighten both components
    // to 0700 and leave the base it was given alone.
    tree.Folder("kelvex/runs");
    ::chmod(tree.Path("kelvex").c_str(), 0755);
    ::chmod(tree.Path("kelvex/runs").c_str(), 0777);
    ::chmod(tree.Root().c_str(), 0755);
    PrivateFolder folder;
    ASSERT_EQ(OpenAt(tree.Root(), folder), PrivateFailure::None);
    EXPECT_EQ(ModeOf(tree.Path("kelvex")), 0700u);
    EXPECT_EQ(ModeOf(tree.Path("kelvex/runs")), 0700u);
    EXPECT_EQ(ModeOf(tree.Root()), 0755u);  // the user's folder stays as the user left it
}

// The folder the user names may be reached through a link of the user's; ours never.
TEST(PrivateFolder, FollowsTheUsersLinksButNeverOneOfItsOwn) {
    TempTree tree;
    tree.Folder("real");
    // named is a link to real. Using it as the base is allowed, and the folders appear under real.
    tree.Link("named", tree.Path("real"));
    PrivateFolder folder;
    ASSERT_EQ(OpenAt(tree.Path("named"), folder), PrivateFailure::None);
    EXPECT_TRUE(tree.Exists("real/kelvex/runs"));

    struct Case {
        const char* name;
        void (*plant)(const TempTree&);
        PrivateFailure failure;
    };
    // Each case plants a link or a file at one of the two components. A link gives Link whether it
    // leads to a folder or dangles, and a file gives NotAFolder.
    const Case cases[] = {
        {"program folder a link to a folder",
         [](const TempTree& t) {
             t.Folder("elsewhere/runs");
             t.Link("base/kelvex", t.Path("elsewhere"));
         },
         PrivateFailure::Link},
        {"runs a link to a folder",
         [](const TempTree& t) {
             t.Folder("elsewhere");
             t.Folder("base/kelvex");
             t.Link("base/kelvex/runs", t.Path("elsewhere"));
         },
         PrivateFailure::Link},
        {"runs a dangling link",
         [](const TempTree& t) {
             t.Folder("base/kelvex");
             t.Link("base/kelvex/runs", t.Path("elsewhere"));
         },
         PrivateFailure::Link},
        {"runs a file", [](const TempTree& t) { t.File("base/kelvex/runs", "x"); },
         PrivateFailure::NotAFolder},
        {"program folder a file", [](const TempTree& t) { t.File("base/kelvex", "x"); },
         PrivateFailure::NotAFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree each;
        c.plant(each);
        // The snapshot is taken after planting, so the check below catches any folder Open made,
        // even at a link's target.
        const std::set<std::string> before = each.Entries();
        PrivateFolder refused;
        EXPECT_EQ(OpenAt(each.Path("base"), refused), c.failure);
        EXPECT_EQ(each.Entries(), before);  // nothing made, wherever a link led
    }
}

TEST(PrivateFolder, RefusesAFolderOfAnotherUser) {
    // chown to 65534 needs root; without root the case cannot be set up.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    TempTree tree;
    tree.Folder("kelvex/runs");
    ASSERT_EQ(::chown(tree.Path("kelvex/runs").c_str(), 65534, 65534), 0);
    PrivateFolder folder;
    EXPECT_EQ(OpenAt(tree.Root(), folder), PrivateFailure::NotOwn);
}

TEST(PrivateFolder, NeverStartsFromTheCurrentDirectory) {
    // An empty or relative base, with or without ./ or ../, gives NoPlace, so nothing is resolved
    // against the working directory.
    for (const char* base : {"", "state", "./state", "../state"}) {
        PrivateFolder folder;
        EXPECT_EQ(OpenAt(base, folder), PrivateFailure::NoPlace) << base;
    }
    PrivateFolder folder;
    TempTree tree;
    // A component holding a slash, or equal to .., gives Other, which keeps one folder level per
    // component.
    EXPECT_EQ(PrivateFolder::Open(tree.Root(), {"a/b"}, folder), PrivateFailure::Other);
    EXPECT_EQ(PrivateFolder::Open(tree.Root(), {".."}, folder), PrivateFailure::Other);
}

TEST(PrivateFolder, MakesFilesExclusivelyForThisUserAlone) {
    TempTree tree;
    PrivateFolder folder;
    ASSERT_EQ(OpenAt(tree.Root(), folder), PrivateFailure::None);
    PrivateFile file;
    // Create makes a new file with mode 0600. The two Appends read back as their concatenation,
    // and Close leaves the handle closed.
    ASSERT_EQ(folder.Create("one", file), PrivateFailure::None);
    EXPECT_EQ(ModeOf(tree.Path("kelvex/runs/one")), 0600u);
    EXPECT_EQ(file.Append("first\n"), PrivateFailure::None);
    EXPECT_EQ(file.Append("second\n"), PrivateFailure::None);
    EXPECT_EQ(file.Sync(), PrivateFailure::None);
    EXPECT_EQ(file.Close(), PrivateFailure::None);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(folder.Read("one"), "first\nsecond\n");

    // Never a file that is there, nor through a link planted at the name.
    PrivateFile again;
    // An existing name gives Exists and leaves again closed.
    EXPECT_EQ(folder.Create("one", again), PrivateFailure::Exists);
    EXPECT_FALSE(again.IsOpen());
    tree.File("target", "theirs");
    tree.Link("kelvex/runs/planted", tree.Path("target"));
    tree.Link("kelvex/runs/dangling", tree.Path("nothing"));
    // A link at the name also gives Exists, whether live or dangling. The dangling target is not
    // made, and the live target keeps its content.
    EXPECT_EQ(folder.Create("planted", again), PrivateFailure::Exists);
    EXPECT_EQ(folder.Create("dangling", again), PrivateFailure::Exists);
    EXPECT_FALSE(tree.Exists("nothing"));
    EXPECT_EQ(tree.Read("target"), "theirs");
    for (const char* bad : {"", ".", "..", "a/b"}) {
        EXPECT_EQ(folder.Create(bad, again), PrivateFailure::Other) << bad;
    }

    // Only its regular files are listed and read; a link is removed as the link.
    tree.Folder("kelvex/runs/sub");
    // The folder sub and both links are left out, so only one is listed.
    const std::vector<std::string> names = *folder.FileNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), std::set<std::string>{"one"});
    // Read gives an empty result alike for a link, a folder and a missing name.
    EXPECT_FALSE(folder.Read("planted"));
    EXPECT_FALSE(folder.Read("sub"));
    EXPECT_FALSE(folder.Read("missing"));
    // Removing planted deletes the link only; target keeps its content. A missing name gives Gone.
    EXPECT_EQ(folder.Remove("planted"), PrivateFailure::None);
    EXPECT_EQ(tree.Read("target"), "theirs");
    EXPECT_EQ(folder.Remove("missing"), PrivateFailure::Gone);
    EXPECT_EQ(folder.Remove("one"), PrivateFailure::None);
    EXPECT_FALSE(tree.Exists("kelvex/runs/one"));
}

// The folder is held: swapped for a link after it was opened, it still gets the files.
TEST(PrivateFolder, KeepsToTheFolderItOpened) {
    TempTree tree;
    PrivateFolder folder;
    ASSERT_EQ(OpenAt(tree.Root(), folder), PrivateFailure::None);
    tree.Folder("elsewhere");
    // runs is renamed and a link to elsewhere takes its name. Create must still write into the
    // renamed folder it opened, and elsewhere stays empty.
    std::filesystem::rename(tree.Path("kelvex/runs"), tree.Path("kelvex/moved"));
    tree.Link("kelvex/runs", tree.Path("elsewhere"));
    PrivateFile file;
    ASSERT_EQ(folder.Create("one", file), PrivateFailure::None);
    EXPECT_TRUE(tree.Exists("kelvex/moved/one"));
    EXPECT_TRUE(testing::NamesIn(tree.Path("elsewhere")).empty());
}

TEST(PrivateFolder, SaysSoOnAReadOnlyOrFullFileSystem) {
    TempTree tree;
    tree.Folder("small");
    // A 64k file system is mounted at small; without the right to mount, the test is skipped with
    // the reason.
    const testing::SmallFileSystem small(tree.Path("small"), "64k");
    if (!small.Mounted()) {
        GTEST_SKIP() << "no file system of its own: " << std::strerror(small.Error());
    }

    PrivateFolder folder;
    ASSERT_EQ(OpenAt(tree.Path("small"), folder), PrivateFailure::None);
    PrivateFile file;
    ASSERT_EQ(folder.Create("full", file), PrivateFailure::None);
    // One MiB cannot fit in 64k, so the write reports DiskFull rather than a generic failure.
    EXPECT_EQ(file.Append(std::string(1 << 20, 'x')), PrivateFailure::DiskFull);
    file.Close();  // a file open for writing keeps the file system from turning read-only

    // Once the file system is read-only, both creating a file and making a new component folder
    // report ReadOnlyFileSystem.
    ASSERT_TRUE(small.MakeReadOnly());
    PrivateFile refused;
    EXPECT_EQ(folder.Create("later", refused), PrivateFailure::ReadOnlyFileSystem);
    PrivateFolder other;
    EXPECT_EQ(PrivateFolder::Open(tree.Path("small"), {"other"}, other),
              PrivateFailure::ReadOnlyFileSystem);
}

}  // namespace
}  // namespace kelvex
