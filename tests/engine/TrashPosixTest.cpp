// Runs that move to the trash: each file lands in the trash of its own file system with a
// record a file manager can restore it from; a file whose file system has no usable trash
// stays where it is.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "platform/files/FileDescriptor.h"
#include "platform/trash/Trash.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"
#include "support/TrashTestTools.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

using testing::ReadRecord;

std::time_t ParseLocal(const std::string& text) {
    std::tm local{};
    if (::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &local) == nullptr) return 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(Trash, HomeTrashKeepsARecordToRestoreEachFileFrom) {
    TempTree data;
    TempTree work;
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    work.File("a b%.prt.1", "old");
    work.File("a b%.prt.2", "new");
    work.File("sub/c.prt.1", "old c");
    work.File("sub/c.prt.2");
    data.File("Trash/files/c.prt.1", "an earlier c");  // the name is taken in the trash
    data.File("Trash/info/c.prt.1.trashinfo", "[Trash Info]\n");

    CPurgeEngine engine;
    engine.options.toTrash = true;
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(engine.PurgeDirectory(work.Root(), 1, 0, false, "1", true), 2);
    EXPECT_EQ(engine.LeftBehind().stayedOutOfTrash, 0);
    EXPECT_EQ(work.Entries(), (Names{"a b%.prt.2", "sub/", "sub/c.prt.2"}));

    EXPECT_EQ(data.Read("Trash/files/a b%.prt.1"), "old");
    EXPECT_EQ(data.Read("Trash/files/c.prt.1.2"), "old c");
    EXPECT_EQ(data.Read("Trash/files/c.prt.1"), "an earlier c");
    const auto record = ReadRecord(data.Path("Trash/info/a b%.prt.1.trashinfo"));
    EXPECT_EQ(record.at("Path"), work.Path("a b%.prt.1"));
    const std::time_t deleted = ParseLocal(record.at("DeletionDate"));
    EXPECT_GE(deleted, before - 1);
    EXPECT_LE(deleted, std::time(nullptr) + 1);
    EXPECT_EQ(ReadRecord(data.Path("Trash/info/c.prt.1.2.trashinfo")).at("Path"),
              work.Path("sub/c.prt.1"));
}

// The run's folder moved away and replaced by a link: the files go to the trash from the
// folder that was opened, and the record names where they really were.
TEST(Trash, AFolderSwappedForALinkSendsNothingFromOutside) {
    TempTree data;
    TempTree base;
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    base.Files({"top/a.prt.1", "top/a.prt.2", "mine/a.prt.1", "mine/a.prt.2"});
    const Names mineBefore = {"mine/", "mine/a.prt.1", "mine/a.prt.2"};

    // A fault-free engine that swaps the top once it is open is the reliability suite's
    // work; here the swap happens between preview and confirmed run.
    Plan plan;
    CPurgeEngine previewing;
    previewing.options.preview = &plan;
    previewing.PurgeDirectory(base.Path("top"), 1, 0, false, "1", false);
    std::filesystem::rename(base.Path("top"), base.Path("top.held"));
    std::filesystem::create_directory_symlink(base.Path("mine"), base.Path("top"));
    CPurgeEngine applying;
    applying.options.toTrash = true;
    EXPECT_EQ(applying.ApplyPlan(base.Path("top"), plan), 0);  // mine's files are other files
    Names mine;
    for (const std::string& entry : base.Entries()) {
        if (entry.starts_with("mine")) mine.insert(entry);
    }
    EXPECT_EQ(mine, mineBefore);
    EXPECT_FALSE(data.Exists("Trash/files/a.prt.1"));
}

// A second file system: the memory file system of /dev/shm, where one is mounted apart.
bool HaveSecondFileSystem(const std::string& first) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat("/dev/shm", &b) == 0 && a.st_dev != b.st_dev &&
           ::access("/dev/shm", W_OK) == 0;
}

TEST(Trash, OtherFileSystemsUseTheirTopDirectoryTrashOrKeepTheFile) {
    TempTree data;
    if (!HaveSecondFileSystem(data.Root())) GTEST_SKIP() << "no second file system at /dev/shm";
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    const testing::ScopedVariable temp("TMPDIR", "/dev/shm");
    TempTree work;
    const std::string trash = "/dev/shm/.Trash-" + std::to_string(::geteuid());
    const bool trashWasThere = std::filesystem::exists(trash);
    const std::string leaf = work.Root().substr(std::string("/dev/shm/").size());
    work.Files({"a.prt.1", "a.prt.2"});

    CPurgeEngine engine;
    engine.options.toTrash = true;
    EXPECT_EQ(engine.PurgeDirectory(work.Root(), 1, 0, false, "1", false), 1);
    const std::string stored = trash + "/files/a.prt.1";
    EXPECT_TRUE(std::filesystem::exists(stored));
    // Records of a top-directory trash name the path from the top directory.
    const auto record = ReadRecord(trash + "/info/a.prt.1.trashinfo");
    EXPECT_EQ(record.at("Path"), leaf + "/a.prt.1");
    std::filesystem::remove(stored);
    std::filesystem::remove(trash + "/info/a.prt.1.trashinfo");
    if (!trashWasThere) std::filesystem::remove_all(trash);

    // No trash there that the user may use: a file where the trash folder would be.
    if (trashWasThere) return;
    std::ofstream(trash) << "not a folder";
    work.Files({"b.prt.1", "b.prt.2"});
    CPurgeEngine blocked;
    blocked.options.toTrash = true;
    EXPECT_EQ(blocked.PurgeDirectory(work.Root(), 1, 0, false, "1", false), 0);
    EXPECT_EQ(blocked.LeftBehind().stayedOutOfTrash, 1);
    EXPECT_TRUE(work.Exists("b.prt.1"));
    std::filesystem::remove(trash);
}

// Every record of a trash: its path, and the content of the file it stands for.
std::map<std::string, std::string> Records(const std::string& trash) {
    std::map<std::string, std::string> records;
    for (const std::string& name : testing::NamesIn(trash + "/info")) {
        const std::string stored = name.substr(0, name.size() - std::string(".trashinfo").size());
        const std::string path = ReadRecord(trash + "/info/" + name).at("Path");
        EXPECT_FALSE(records.contains(path)) << path;
        records[path] = testing::ReadWholeFile(trash + "/files/" + stored);
    }
    return records;
}

// Empties a folder through descriptors: paths below it may be too long for the system.
void EmptyFolder(int fd) {
    DIR* listing = ::fdopendir(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (listing == nullptr) return;
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") entries.emplace_back(name, entry->d_type == DT_DIR);
    }
    ::closedir(listing);
    for (const auto& [name, isFolder] : entries) {
        if (isFolder) {
            const FileDescriptor child(
                ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            EmptyFolder(child.Get());
        }
        ::unlinkat(fd, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
    }
}

// 40 folders of 120-byte names, one in the next: the deeper half lies beyond the 4096
// bytes the system names an open folder with.
TEST(Trash, DeepTreesGoToTheTrashLikeShallowOnes) {
    TempTree data;
    TempTree work;
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    std::map<std::string, std::string> expected;  // original path -> content
    FileDescriptor folder(::open(work.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string path = work.Root();
    for (int level = 0; level < 40; ++level) {
        const std::string name = std::string(118, 'd') + std::to_string(10 + level);
        ASSERT_EQ(::mkdirat(folder.Get(), name.c_str(), 0700), 0);
        folder = FileDescriptor(::openat(folder.Get(), name.c_str(), O_RDONLY | O_DIRECTORY));
        path += "/" + name;
        for (const char* file : {"a.prt.1", "a.prt.2"}) {
            const FileDescriptor made(::openat(folder.Get(), file, O_WRONLY | O_CREAT, 0600));
            const std::string content = std::to_string(level) + file;
            ASSERT_EQ(::write(made.Get(), content.data(), content.size()),
                      static_cast<ssize_t>(content.size()));
        }
        expected[path + "/a.prt.1"] = std::to_string(level) + "a.prt.1";
    }
    ASSERT_GT(path.size(), 4096u);

    CPurgeEngine engine;
    engine.options.toTrash = true;
    EXPECT_EQ(engine.PurgeDirectory(work.Root(), 1, 0, false, "1", true), 40);
    const auto records = Records(data.Path("Trash"));
    EXPECT_EQ(records.size(), expected.size());
    EXPECT_TRUE(records == expected);
    // The deepest folder, handed over on its own.
    EXPECT_EQ(MoveToTrashAt(folder.Get(), "a.prt.2"), Failure::None);
    expected[path + "/a.prt.2"] = "39a.prt.2";
    EXPECT_TRUE(Records(data.Path("Trash")) == expected);

    const FileDescriptor top(::open(work.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EmptyFolder(top.Get());
}

// 1,100 files of one name from 1,100 folders: each finds a name of its own in the trash.
TEST(Trash, AnyNumberOfEqualNamesFindRoom) {
    TempTree data;
    TempTree work;
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 1100; ++i) {
        const std::string folder = "f" + std::to_string(i);
        work.File(folder + "/x.prt.1", folder);
        work.File(folder + "/x.prt.2");
        expected[work.Path(folder + "/x.prt.1")] = folder;
    }
    CPurgeEngine engine;
    engine.options.toTrash = true;
    EXPECT_EQ(engine.PurgeDirectory(work.Root(), 1, 0, false, "1", true), 1100);
    EXPECT_TRUE(Records(data.Path("Trash")) == expected);
    EXPECT_EQ(testing::NamesIn(data.Path("Trash/files")).size(), 1100u);
}

// The trash's file system full, or filling up during the run: a file that cannot have its
// record stays where it was, whole, and no record is left without its file.
TEST(Trash, AFullDiskKeepsEachFileWholeAndLeavesNoRecordBehind) {
    TempTree base;
    base.Folder("small");
    const testing::SmallFileSystem small(base.Path("small"), "256k");
    if (!small.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    const std::string root = base.Path("small");
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", (root + "/data").c_str());
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_directories(root + "/work");
    const std::vector<std::string> titles = {"a", "b", "c", "d", "e", "f"};
    for (const std::string& title : titles) {
        std::ofstream(root + "/work/" + title + ".prt.1") << "old " << title;
        std::ofstream(root + "/work/" + title + ".prt.2") << "new " << title;
    }
    {
        std::ofstream filler(root + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    auto checkNothingHalfDone = [&] {
        const auto records = Records(root + "/data/Trash");
        int stayed = 0;
        for (const std::string& title : titles) {
            const std::string original = root + "/work/" + title + ".prt.1";
            if (std::filesystem::exists(original)) {
                ++stayed;
                EXPECT_EQ(testing::ReadWholeFile(original), "old " + title);
                EXPECT_FALSE(records.contains(original)) << original;
            } else {
                EXPECT_EQ(records.at(original), "old " + title);
            }
        }
        EXPECT_EQ(testing::NamesIn(root + "/data/Trash/files").size(), titles.size() - stayed);
        return stayed;
    };

    CPurgeEngine full;
    full.options.toTrash = true;
    EXPECT_EQ(full.PurgeDirectory(root + "/work", 1, 0, false, "1", false), 0);
    EXPECT_EQ(checkNothingHalfDone(), 6);
    const FileDescriptor work(::open((root + "/work").c_str(), O_RDONLY | O_DIRECTORY));
    EXPECT_EQ(MoveToTrashAt(work.Get(), "a.prt.1"), Failure::DiskFull);
    EXPECT_EQ(checkNothingHalfDone(), 6);

    // Room for a record or two: some go, the others stay whole.
    std::filesystem::resize_file(root + "/filler",
                                 std::filesystem::file_size(root + "/filler") - 8192);
    CPurgeEngine filling;
    filling.options.toTrash = true;
    const int moved = filling.PurgeDirectory(root + "/work", 1, 0, false, "1", false);
    EXPECT_GE(moved, 1);
    EXPECT_EQ(checkNothingHalfDone(), 6 - moved);
    EXPECT_GE(6 - moved, 1);
}

}  // namespace
}  // namespace kelvex
