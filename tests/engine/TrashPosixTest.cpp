// Runs that move to the trash: each file lands in the trash of its own file system with a
// record a file manager can restore it from; a file whose file system has no usable trash
// stays where it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/CPurgeEngine.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A .trashinfo record read back: its keys, and the path with %XX undone.
std::map<std::string, std::string> ReadRecord(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadFile(path));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Trash Info]");
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    std::string decoded;
    const std::string& escaped = keys["Path"];
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && i + 2 < escaped.size()) {
            decoded += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += escaped[i];
        }
    }
    keys["Path"] = decoded;
    return keys;
}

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
    engine.toTrash = true;
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(engine.PurgeDirectory(work.Root(), 1, 0, false, "1", true), 2);
    EXPECT_EQ(engine.StayedOutOfTrash(), 0);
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
    previewing.preview = &plan;
    previewing.PurgeDirectory(base.Path("top"), 1, 0, false, "1", false);
    std::filesystem::rename(base.Path("top"), base.Path("top.held"));
    std::filesystem::create_directory_symlink(base.Path("mine"), base.Path("top"));
    CPurgeEngine applying;
    applying.toTrash = true;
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
    engine.toTrash = true;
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
    blocked.toTrash = true;
    EXPECT_EQ(blocked.PurgeDirectory(work.Root(), 1, 0, false, "1", false), 0);
    EXPECT_EQ(blocked.StayedOutOfTrash(), 1);
    EXPECT_TRUE(work.Exists("b.prt.1"));
    std::filesystem::remove(trash);
}

}  // namespace
}  // namespace kelvex
