// The home trash: made when a fresh account has none, used for every file on its file
// system and never passed over for the top directory's trash, refused when it is not the
// user's own folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/FileDescriptor.h"
#include "platform/trash/Trash.h"
#include "support/AccountHome.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"
#include "support/TrashTestTools.h"

namespace kelvex {
namespace {

using testing::OpenAt;
using testing::TempTree;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

struct FreshCase {
    const char* what;
    const char* dataHome;  // below HOME; nullptr: XDG_DATA_HOME unset
    const char* link;      // below HOME: made a link to `linkTarget` first
    const char* linkTarget;
    const char* trash;                  // below HOME, where the trash must be
    std::vector<const char*> madeHere;  // below HOME: the folders the move had to make
};

TEST(TrashHome, AFreshAccountGetsItsHomeTrashMade) {
    const FreshCase cases[] = {
        {"no data folder at all",
         nullptr,
         nullptr,
         nullptr,
         ".local/share/Trash",
         {".local", ".local/share", ".local/share/Trash", ".local/share/Trash/files",
          ".local/share/Trash/info"}},
        {"a data folder named but missing",
         "my/data",
         nullptr,
         nullptr,
         "my/data/Trash",
         {"my", "my/data", "my/data/Trash", "my/data/Trash/files", "my/data/Trash/info"}},
        {"a data folder named through a link",
         "data",
         "data",
         "real",
         "real/Trash",
         {"real/Trash", "real/Trash/files", "real/Trash/info"}},
    };
    for (const FreshCase& row : cases) {
        SCOPED_TRACE(row.what);
        TempTree home;
        TempTree work;
        if (row.link != nullptr) {
            home.Folder(row.linkTarget);
            home.Link(row.link, home.Path(row.linkTarget));
        }
        const testing::ScopedVariable homeVariable("HOME", home.Root().c_str());
        const testing::ScopedVariable dataHome(
            "XDG_DATA_HOME", row.dataHome ? home.Path(row.dataHome).c_str() : nullptr);
        const testing::TopTrashWatch topTrash(work.Root());
        work.File("fresh.prt.1", "old");

        const FileDescriptor folder = OpenAt(work.Root());
        EXPECT_EQ(MoveToTrashAt(folder.Get(), "fresh.prt.1"), Failure::None);
        const std::string trash = home.Path(row.trash);
        EXPECT_FALSE(work.Exists("fresh.prt.1"));
        EXPECT_EQ(testing::ReadWholeFile(trash + "/files/fresh.prt.1"), "old");
        EXPECT_EQ(testing::ReadRecord(trash + "/info/fresh.prt.1.trashinfo").at("Path"),
                  work.Path("fresh.prt.1"));
        for (const char* made : row.madeHere) {
            EXPECT_EQ(ModeOf(home.Path(made)), 0700u) << made;
        }
        // The home trash's file system never uses a top directory's trash.
        EXPECT_TRUE(topTrash.Untouched()) << topTrash.Trash();
    }
}

// Without HOME the account's home comes from the password database, as a login would set
// HOME: a file in it goes to its home trash, not to the top directory's.
TEST(TrashHome, WithoutHomeTheAccountsHomeHoldsTheHomeTrash) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(value == nullptr ? "HOME unset" : "HOME empty");
        TempTree account;
        account.File("work/fresh.prt.1", "old");
        const testing::TopTrashWatch topTrash(account.Root());
        const std::optional<std::string> failure =
            testing::InAccountWithHome(account.Root(), [&account, value] {
                const testing::ScopedVariable home("HOME", value);
                const testing::ScopedVariable dataHome("XDG_DATA_HOME", nullptr);
                const FileDescriptor folder = OpenAt(account.Path("work"));
                return std::to_string(static_cast<int>(MoveToTrashAt(folder.Get(), "fresh.prt.1")));
            });
        if (!failure) GTEST_SKIP() << "no mount namespace for a password database of its own";
        EXPECT_EQ(*failure, std::to_string(static_cast<int>(Failure::None)));
        const std::string trash = account.Path(".local/share/Trash");
        EXPECT_FALSE(account.Exists("work/fresh.prt.1"));
        EXPECT_EQ(testing::ReadWholeFile(trash + "/files/fresh.prt.1"), "old");
        EXPECT_EQ(testing::ReadRecord(trash + "/info/fresh.prt.1.trashinfo").at("Path"),
                  account.Path("work/fresh.prt.1"));
        EXPECT_TRUE(topTrash.Untouched()) << topTrash.Trash();
    }
}

enum class Spoil { Link, PlainFile, OtherOwner };

struct RefusedCase {
    const char* what;
    const char* spoiled;  // below the data folder
    Spoil how;
};

// The trash, or its files/ or info/, is not this user's own folder: the file stays, and no
// other trash takes it.
TEST(TrashHome, AHomeTrashThatIsNotTheUsersOwnFolderIsRefused) {
    const RefusedCase cases[] = {
        {"the trash a link", "Trash", Spoil::Link},
        {"the trash a plain file", "Trash", Spoil::PlainFile},
        {"the trash another user's", "Trash", Spoil::OtherOwner},
        {"files/ a link", "Trash/files", Spoil::Link},
        {"files/ a plain file", "Trash/files", Spoil::PlainFile},
        {"files/ another user's", "Trash/files", Spoil::OtherOwner},
        {"info/ a link", "Trash/info", Spoil::Link},
        {"info/ a plain file", "Trash/info", Spoil::PlainFile},
        {"info/ another user's", "Trash/info", Spoil::OtherOwner},
    };
    for (const RefusedCase& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.how == Spoil::OtherOwner && ::geteuid() != 0) {
            std::cout << "skipped (giving a folder to another user needs root): " << row.what
                      << "\n";
            continue;
        }
        TempTree data;
        TempTree work;
        const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.Root().c_str());
        const testing::TopTrashWatch topTrash(work.Root());
        for (const char* folder :
             {"Trash", "Trash/files", "Trash/info", "elsewhere/files", "elsewhere/info"}) {
            if (!std::string(folder).starts_with(row.spoiled)) data.Folder(folder);
        }
        const std::string spoiled = data.Path(row.spoiled);
        switch (row.how) {
            case Spoil::Link:
                // Where the link leads: a folder of the same name that is the user's own.
                data.Link(row.spoiled, data.Path("elsewhere" + std::string(row.spoiled).substr(5)));
                break;
            case Spoil::PlainFile:
                data.File(row.spoiled, "not a folder");
                break;
            case Spoil::OtherOwner:
                data.Folder(row.spoiled);
                ASSERT_EQ(::chown(spoiled.c_str(), 65534, 65534), 0);
                break;
        }
        work.File("kept.prt.1", "old");

        const FileDescriptor folder = OpenAt(work.Root());
        EXPECT_EQ(MoveToTrashAt(folder.Get(), "kept.prt.1"), Failure::TrashRefused);
        EXPECT_EQ(work.Read("kept.prt.1"), "old");
        EXPECT_TRUE(topTrash.Untouched()) << topTrash.Trash();
        for (const char* inside :
             {"elsewhere/files", "elsewhere/info", "Trash/files", "Trash/info"}) {
            if (std::filesystem::is_directory(data.Path(inside))) {
                EXPECT_EQ(testing::NamesIn(data.Path(inside)), std::set<std::string>{}) << inside;
            }
        }
    }
}

}  // namespace
}  // namespace kelvex
