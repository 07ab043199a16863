// Entries put back from the trash as file managers put them back: at their own paths, with
// the folders on the way made again, never replacing anything, and their records gone; and
// each entry that stays, with its reason. trash-cli's trash-list (and gio, where it can list
// the trash) must see the entry in the trash before and no longer after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/trash/Trash.h"
#include "platform/trash/TrashRecordPath.h"
#include "platform/trash/TrashRestore.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"
#include "support/TrashTestTools.h"

namespace kelvex {
namespace {

using testing::TempTree;

// What a command printed on its standard output; nothing when it failed.
std::optional<std::string> OutputOf(const std::string& command) {
    // Runs the command through the shell with its error output discarded.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    // A nonzero status from pclose, as when the command is missing or fails, gives nothing. SetUp
    // and Listed read that as unable to list.
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// A path as the listers print it: each byte that is not UTF-8 as U+FFFD.
std::string Shown(const std::string& path) {
    std::string shown;
    for (std::size_t i = 0; i < path.size();) {
        const auto lead = static_cast<unsigned char>(path[i]);
        // The lead byte sets the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. Any other lead, such as a stray continuation byte, gives 0 and is
        // invalid.
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        // A sequence also fails if it would run past the end, or if a following byte lacks the
        // 10xxxxxx form.
        bool valid = length > 0 && i + length <= path.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(path[i + k]) & 0xc0) == 0x80;
        }
        // An invalid sequence costs only its first byte, so the bytes after it are tried afresh.
        // Two bad bytes in a row become two replacement characters.
        shown += valid ? path.substr(i, length) : "\xef\xbf\xbd";
        i += valid ? length : 1;
    }
    return shown;
}

// One program that lists the trash, as a user would run it.
struct Lister {
    const char* name;
    const char* command;
};
// name becomes the test suffix, and command is run through the shell as typed.
const Lister kListers[] = {{"trash_list", "trash-list"}, {"gio", "gio trash --list"}};

// The user's home trash and a work folder of the test's own; the listers see the same trash.
class TrashRestore : public ::testing::TestWithParam<Lister> {
protected:
    void SetUp() override {
        // The lister is tried before anything is trashed. If it cannot run, every test of that
        // parameter is skipped rather than failed.
        if (!OutputOf(GetParam().command)) {
            GTEST_SKIP() << GetParam().command << " cannot list the trash on this machine"
                         << " (gio needs the gvfs trash back end)";
        }
    }

    // Trashes the file `relative` of the work folder and returns its name in the trash.
    std::string Trashed(const std::string& relative, const std::string& content = "kept") {
        m_work.File(relative, content);
        const std::string path = m_work.Path(relative);
        // The folder is the path up to its last slash and the name is the rest, since
        // MoveToTrashAt takes a folder descriptor and a name within it.
        const FileDescriptor folder = testing::OpenAt(std::string(path, 0, path.rfind('/')));
        EXPECT_EQ(MoveToTrashAt(folder.Get(), path.substr(path.rfind('/') + 1)), Failure::None);
        // A long name is stored under a different name. So the entry is found by the record whose
        // Path equals the full path, then stripped of its .trashinfo ending.
        for (const std::string& record : testing::NamesIn(Trash() + "/info")) {
            if (testing::ReadRecord(Trash() + "/info/" + record).at("Path") == path) {
                return record.substr(0, record.size() - std::string(".trashinfo").size());
            }
        }
        // With no matching record the test fails and an empty name is returned.
        ADD_FAILURE() << "no record for " << path;
        return {};
    }

    std::string Trash() const { return m_data.Path("Trash"); }

    bool Listed(const std::string& path) const {
        const std::optional<std::string> listing = OutputOf(GetParam().command);
        EXPECT_TRUE(listing);
        // The path is matched as the lister prints it and must end a line, so a longer path that
        // merely starts with it does not count. A lister that fails here fails the test.
        return listing && listing->find(Shown(path) + "\n") != std::string::npos;
    }

    TempTree m_data;
    TempTree m_work;
    // Declared after m_data so its root exists when the variable is set. It is set at
    // construction, before SetUp runs the lister, so the listers and trash calls all see this
    // test's trash.
    testing::ScopedVariable m_dataHome{"XDG_DATA_HOME", m_data.Root().c_str()};
};

// Names as they come: line feeds, bytes that are not UTF-8, '%' and blanks, and names of
// 246 bytes and more, which the trash keeps under shortened names.
TEST_P(TrashRestore, PutsEachEntryBackAtItsOwnPath) {
    std::vector<std::string> names = {
        "a.prt.1",       "two\nlines.prt.2", "not utf-8 \xff\xfe.prt.3", "100% sure & more.drw.4",
        ".hidden.prt.5", "Größe 部品.asm.6",
    };
    // Each total length gives two names: one of plain letters, and one filled with two-byte
    // sequences and padded with one w when length - 6 is odd. At 255, the 249 bytes take 124 pairs
    // and one w.
    for (const std::size_t length : {246, 250, 255}) {
        names.push_back(std::string(length - 6, 'l') + ".prt.7");
        std::string wide;
        while (wide.size() + 2 <= length - 6) wide += "\xc3\xa4";
        names.push_back(wide + std::string(length - 6 - wide.size(), 'w') + ".prt.8");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(Shown(name));
        // The content is the file's own name, so the restored content shows the right file came
        // back.
        const std::string stored = Trashed("folder/" + name, name);
        const std::string path = m_work.Path("folder/" + name);
        EXPECT_TRUE(Listed(path));

        // The expected path is passed in. result.path gives where the file went, and recordLeft
        // whether the record stayed.
        const RestoreResult result = RestoreFromTrash(Trash(), stored, path);
        EXPECT_EQ(result.failure, RestoreFailure::None);
        EXPECT_EQ(result.path, path);
        EXPECT_FALSE(result.recordLeft);
        EXPECT_EQ(m_work.Read("folder/" + name), name);
        EXPECT_FALSE(Listed(path));
        EXPECT_FALSE(testing::NamesIn(Trash() + "/files").contains(stored));
        EXPECT_FALSE(testing::NamesIn(Trash() + "/info").contains(stored + ".trashinfo"));
    }
}

TEST_P(TrashRestore, MakesTheMissingFoldersOnTheWayAgain) {
    // The whole folder chain is removed after trashing. The restore, given no path, relies on the
    // record alone and makes gone/deeper again.
    const std::string stored = Trashed("gone/deeper/a.prt.1");
    std::filesystem::remove_all(m_work.Path("gone"));
    const RestoreResult result = RestoreFromTrash(Trash(), stored);
    EXPECT_EQ(result.failure, RestoreFailure::None);
    EXPECT_EQ(m_work.Read("gone/deeper/a.prt.1"), "kept");
    EXPECT_FALSE(Listed(m_work.Path("gone/deeper/a.prt.1")));
}

// What stays in the trash, and why; nothing outside it changes.
TEST_P(TrashRestore, LeavesWhatItCannotPutBackAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const TempTree& work, const std::string& trash,
                           const std::string& stored)>
            change;
        RestoreFailure failure;
    };
    const Case cases[] = {
        {"path taken by a file",
         [](const TempTree& w, auto&, auto&) { w.File("f/a.prt.1", "newer"); },
         RestoreFailure::PathTaken},
        {"path taken by a dangling link",
         [](const TempTree& w, auto&, auto&) { w.Link("f/a.prt.1", w.Path("nowhere")); },
         RestoreFailure::PathTaken},
        {"path taken by a folder", [](const TempTree& w, auto&, auto&) { w.Folder("f/a.prt.1"); },
         RestoreFailure::PathTaken},
        {"a file where its folder was",
         [](const TempTree& w, auto&, auto&) {
             // A regular file now stands where the folder f was, so the path cannot be reached and
             // counts as taken.
             std::filesystem::remove_all(w.Path("f"));
             w.File("f", "in the way");
         },
         RestoreFailure::PathTaken},
        {"its folder a link now",
         [](const TempTree& w, auto&, auto&) {
             // The real folder moves to moved and f becomes a link to it, which the restore must
             // not go through.
             std::filesystem::rename(w.Path("f"), w.Path("moved"));
             w.Link("f", w.Path("moved"));
         },
         RestoreFailure::FolderIsLink},
        {"gone from the trash",
         [](auto&, const std::string& t, const std::string& s) {
             std::filesystem::remove(t + "/files/" + s);
         },
         RestoreFailure::GoneFromTrash},
        {"record missing",
         [](auto&, const std::string& t, const std::string& s) {
             std::filesystem::remove(t + "/info/" + s + ".trashinfo");
         },
         RestoreFailure::RecordMissing},
        {"record without a path",
         [](auto&, const std::string& t, const std::string& s) {
             std::ofstream(t + "/info/" + s + ".trashinfo") << "[Trash Info]\nDeletionDate=x\n";
         },
         RestoreFailure::RecordUnreadable},
        {"record with a relative path in the home trash",
         [](auto&, const std::string& t, const std::string& s) {
             // A relative Path is refused in the home trash, though a trash at the top of a file
             // system keeps relative paths.
             std::ofstream(t + "/info/" + s + ".trashinfo") << "[Trash Info]\nPath=f/a.prt.1\n";
         },
         RestoreFailure::RecordUnreadable},
        {"record a link",
         [](const TempTree& w, const std::string& t, const std::string& s) {
             const std::string record = t + "/info/" + s + ".trashinfo";
             // The real record moves into the work tree and a link takes its place, so the record
             // is reached only through a link.
             std::filesystem::rename(record, w.Path("record"));
             std::filesystem::create_symlink(w.Path("record"), record);
         },
         RestoreFailure::RecordUnreadable},
        {"record naming another path",
         [](const TempTree& w, const std::string& t, const std::string& s) {
             std::ofstream(t + "/info/" + s + ".trashinfo")
                 << "[Trash Info]\nPath=" << w.Path("f/b.prt.1") << "\n";
         },
         RestoreFailure::NotThePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = Trashed("f/a.prt.1");
        c.change(m_work, Trash(), stored);
        // The snapshots are taken after the change, so the checks below catch only what the
        // restore did.
        const std::set<std::string> work = m_work.Entries();
        const std::set<std::string> files = testing::NamesIn(Trash() + "/files");
        const std::set<std::string> records = testing::NamesIn(Trash() + "/info");
        const RestoreResult result = RestoreFromTrash(Trash(), stored, m_work.Path("f/a.prt.1"));
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(m_work.Entries(), work);
        EXPECT_EQ(testing::NamesIn(Trash() + "/files"), files);
        EXPECT_EQ(testing::NamesIn(Trash() + "/info"), records);
        // Removing f, moved and the whole trash means each case's record and file are the only
        // ones present.
        std::filesystem::remove_all(m_work.Path("f"));
        std::filesystem::remove_all(m_work.Path("moved"));
        std::filesystem::remove_all(Trash());
    }
}

// A file system of its own has its trash at its top, whose records hold relative paths.
TEST_P(TrashRestore, PutsBackFromTheTrashAtTheTopOfAFileSystem) {
    m_work.Folder("mount");
    const testing::SmallFileSystem small(m_work.Path("mount"), "1m");
    if (!small.Mounted()) {
        GTEST_SKIP() << "no file system of its own: " << std::strerror(small.Error());
    }
    // That file system's trash is .Trash- plus the effective user id, at its top, and its records
    // hold paths relative to the top.
    const std::string trash = m_work.Path("mount/.Trash-" + std::to_string(::geteuid()));
    const std::string path = m_work.Path("mount/f/a\nb.prt.1");
    m_work.File("mount/f/a\nb.prt.1", "kept");
    const FileDescriptor folder = testing::OpenAt(m_work.Path("mount/f"));
    ASSERT_EQ(MoveToTrashAt(folder.Get(), "a\nb.prt.1"), Failure::None);
    ASSERT_EQ(testing::ReadRecord(trash + "/info/a\nb.prt.1.trashinfo").at("Path"), "f/a\nb.prt.1");
    EXPECT_TRUE(Listed(path));

    // A record that leads out of its file system, or names an absolute path, is not trusted.
    for (const char* planted : {"../outside/a", "f/../../outside/a", "/etc/a"}) {
        m_work.File("mount/.Trash-" + std::to_string(::geteuid()) + "/info/x.trashinfo",
                    std::string("[Trash Info]\nPath=") + planted + "\n");
        m_work.File("mount/.Trash-" + std::to_string(::geteuid()) + "/files/x", "planted");
        EXPECT_EQ(RestoreFromTrash(trash, "x").failure, RestoreFailure::RecordUnreadable)
            << planted;
    }
    // No refused record made anything outside the mount.
    EXPECT_FALSE(m_work.Exists("outside"));

    const RestoreResult result = RestoreFromTrash(trash, "a\nb.prt.1", path);
    EXPECT_EQ(result.failure, RestoreFailure::None);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(m_work.Read("mount/f/a\nb.prt.1"), "kept");
    EXPECT_FALSE(Listed(path));
}

INSTANTIATE_TEST_SUITE_P(Listers, TrashRestore, ::testing::ValuesIn(kListers),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(TrashRestoreRefusals, ATrashThatIsALinkOrNotThereIsRefused) {
    TempTree data;
    data.Folder("real/files");
    data.Folder("real/info");
    data.Link("Trash", data.Path("real"));
    // A trash that is a link, does not exist or is given as a relative path is refused, whatever
    // the entry.
    for (const std::string& trash :
         {data.Path("Trash"), data.Path("missing"), std::string("relative/Trash")}) {
        EXPECT_EQ(RestoreFromTrash(trash, "a").failure, RestoreFailure::TrashRefused) << trash;
    }
    data.Folder("plain/info");
    // The trash is refused even though it is a real folder, because its files subfolder is a link.
    data.Link("plain/files", data.Path("real/files"));
    EXPECT_EQ(RestoreFromTrash(data.Path("plain"), "a").failure, RestoreFailure::TrashRefused);
}

TEST(TrashRecordPath, UndoesThePercentEscapes) {
    struct Case {
        std::string record;
        std::optional<std::string> path;
    };
    // An escape takes two hex digits of either case, and a % without two valid digits stays as
    // written. Only the first Path line counts, relative or not. A missing or empty Path, an
    // escaped zero byte, or a key with a leading blank gives nothing.
    const Case cases[] = {
        {"[Trash Info]\nPath=/w/a.prt.1\nDeletionDate=2025-01-31T12:03:04\n", "/w/a.prt.1"},
        {"[Trash Info]\nPath=/w/two%0Alines%20%FF%c3%A4\n", "/w/two\nlines \xff\xc3\xa4"},
        {"[Trash Info]\nPath=/w/100%\n", "/w/100%"},
        {"[Trash Info]\nPath=/w/%zz%4\n", "/w/%zz%4"},
        {"[Trash Info]\nPath=rel/a\nPath=/second\n", "rel/a"},
        {"[Trash Info]\nDeletionDate=x\n", std::nullopt},
        {"[Trash Info]\nPath=\n", std::nullopt},
        {"[Trash Info]\nPath=/w/%00a\n", std::nullopt},
        {"[Trash Info]\n Path=/w\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PathInTrashRecord(c.record), c.path) << c.record;
}

}  // namespace
}  // namespace kelvex
