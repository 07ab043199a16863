// Names in the trash for names too long to hold a record's ending, and the reason for
// every file that could not go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "platform/files/FileDescriptor.h"
#include "platform/trash/Trash.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"
#include "support/TrashTestTools.h"

namespace kelvex {
namespace {

using testing::OpenAt;
using testing::TempTree;

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Names of 246 to 255 bytes, whose record name would pass 255 bytes; "ä" is two bytes, so
// the cut falls inside a character for some of them.
TEST(TrashNames, ANameTooLongForItsRecordGetsAShorterUniqueOne) {
    std::set<std::string> names;
    for (std::size_t length = 246; length <= 255; ++length) {
        names.insert(std::string(length - 6, 'a') + ".prt.1");
        std::string wide;
        while (wide.size() + 2 <= length - 6) wide += "\xc3\xa4";
        names.insert(wide + std::string(length - 6 - wide.size(), 'b') + ".prt.1");
    }
    names.insert(std::string(240, 'c') + "\n\xff" + "d.prt.1");  // a line feed, not UTF-8
    TempTree data;
    TempTree work;
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    for (const std::string& name : names) work.File(name, name);

    const FileDescriptor folder = OpenAt(work.Root());
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_EQ(MoveToTrashAt(folder.Get(), name), Failure::None);
        EXPECT_FALSE(work.Exists(name));
    }
    const std::set<std::string> stored = testing::NamesIn(data.Path("Trash/files"));
    EXPECT_EQ(stored.size(), names.size());
    std::set<std::string> restored;
    for (const std::string& name : stored) {
        SCOPED_TRACE(name);
        EXPECT_LE(name.size() + std::string(".trashinfo").size(), 255u);
        EXPECT_TRUE(name.ends_with(".prt.1"));
        const std::string path =
            testing::ReadRecord(data.Path("Trash/info/" + name + ".trashinfo")).at("Path");
        const std::string original = path.substr(work.Root().size() + 1);
        EXPECT_EQ(path, work.Path(original));
        EXPECT_EQ(data.Read("Trash/files/" + name), original);  // the file that was there
        EXPECT_EQ(name.substr(0, 200), original.substr(0, 200));
        if (IsUtf8(original)) {
            EXPECT_TRUE(IsUtf8(name));
        }
        restored.insert(original);
    }
    EXPECT_EQ(restored, names);
    EXPECT_EQ(testing::NamesIn(data.Path("Trash/info")).size(), names.size());
}

struct FailureCase {
    const char* what;
    // Prepares the work folder (and the data folder) so that "a.prt.1" cannot go; false
    // when this system cannot show the case.
    std::function<bool(const TempTree& work, const TempTree& data)> prepare;
    bool asAnotherUser;
    Failure expected;
};

// Runs the move in a child that is user 65534 (a user who may not write the work folder)
// and answers with the child's failure.
Failure MoveAsAnotherUser(const std::string& folder, const std::string& name) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
        const FileDescriptor open = OpenAt(folder);
        ::_exit(static_cast<int>(MoveToTrashAt(open.Get(), name)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) < 200
               ? static_cast<Failure>(WEXITSTATUS(status))
               : Failure::Other;
}

TEST(TrashFailures, AFileThatCannotGoSaysWhyAndStays) {
    const FailureCase cases[] = {
        {"gone before its turn", [](const TempTree&, const TempTree&) { return true; }, false,
         Failure::Gone},
        {"a folder",
         [](const TempTree& work, const TempTree&) {
             work.Folder("a.prt.1");
             return true;
         },
         false, Failure::NotAFile},
        {"a folder this user may not write",
         [](const TempTree& work, const TempTree& data) {
             work.File("a.prt.1", "old");
             // The other user reaches both folders, may write the data folder alone.
             ::chmod(work.Root().c_str(), 0555);
             ::chmod(data.Root().c_str(), 0777);
             return ::geteuid() != 0 || ::chown(data.Root().c_str(), 65534, 65534) == 0;
         },
         true, Failure::PermissionDenied},
        {"a read-only file system", nullptr, false, Failure::ReadOnlyFileSystem},
    };
    for (const FailureCase& row : cases) {
        SCOPED_TRACE(row.what);
        TempTree data;
        TempTree work;
        const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
        std::string folder = work.Root();
        std::unique_ptr<testing::SmallFileSystem> readOnly;
        if (row.prepare == nullptr) {
            // A file on a file system of its own, which takes no changes.
            work.Folder("mounted");
            folder = work.Path("mounted");
            readOnly = std::make_unique<testing::SmallFileSystem>(folder, "1m");
            if (!readOnly->Mounted()) {
                std::cout << "skipped (mounting needs root): " << row.what << "\n";
                continue;
            }
            work.File("mounted/a.prt.1", "old");
            ASSERT_TRUE(readOnly->MakeReadOnly());
        } else if (!row.prepare(work, data)) {
            std::cout << "skipped: " << row.what << "\n";
            continue;
        }
        const std::set<std::string> before = testing::NamesIn(folder);
        Failure failure = Failure::None;
        if (row.asAnotherUser) {
            failure = MoveAsAnotherUser(folder, "a.prt.1");
        } else {
            const FileDescriptor open = OpenAt(folder);
            failure = MoveToTrashAt(open.Get(), "a.prt.1");
        }
        EXPECT_EQ(failure, row.expected);
        EXPECT_EQ(testing::NamesIn(folder), before);
        EXPECT_EQ(testing::NamesIn(data.Path("Trash/info")), std::set<std::string>{});
        ::chmod(work.Root().c_str(), 0700);
    }
}

// A bind mount of the home trash's file system: one device, two mounts, and no rename or
// link crosses between them. The file stays, and the reason says where the trash is.
TEST(TrashFailures, AFileOnAnotherMountOfTheTrashsFileSystemStaysAndSaysWhy) {
    TempTree data;
    TempTree work;
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
    struct stat dataInfo {};
    struct stat workInfo {};
    ASSERT_EQ(::stat(data.Root().c_str(), &dataInfo), 0);
    ASSERT_EQ(::stat(work.Root().c_str(), &workInfo), 0);
    if (dataInfo.st_dev != workInfo.st_dev) GTEST_SKIP() << "temporary folders on two devices";
    work.File("real/a.prt.1", "old");
    work.Folder("bound");
    const testing::BindMount bound(work.Path("real"), work.Path("bound"));
    if (!bound.Mounted()) GTEST_SKIP() << "a bind mount needs root";

    const FileDescriptor open = OpenAt(work.Path("bound"));
    EXPECT_EQ(MoveToTrashAt(open.Get(), "a.prt.1"), Failure::TrashOnAnotherMount);
    EXPECT_EQ(testing::NamesIn(work.Path("real")), std::set<std::string>{"a.prt.1"});
    EXPECT_EQ(testing::NamesIn(data.Path("Trash/info")), std::set<std::string>{});
    EXPECT_EQ(testing::NamesIn(data.Path("Trash/files")), std::set<std::string>{});
}

}  // namespace
}  // namespace kelvex
