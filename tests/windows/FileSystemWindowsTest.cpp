/*
 * Tests the Windows file-system layer against the real system. It covers turning UTF-8 paths into
 * the long wide form, converting FILETIME values, classing entries by their attribute bits, and
 * listing, removing, renaming and reading write times through the directory interface. It also
 * checks the settings-folder tests, the drive list and network detection. The helpers create files
 * and folders through the wide system calls on the path SystemPath gives, so trees can hold names
 * the standard library cannot reach. Listed reads a folder back through SystemFileSystem, and
 * every test builds its own TempTree.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "platform/files/DirectoryState.h"
#include "platform/files/FileSystem.h"
#include "platform/files/NetworkFileSystem.h"
#include "platform/windows/FileAttributes.h"
#include "platform/windows/FileTime.h"
#include "platform/windows/LogicalDrives.h"
#include "platform/windows/WideText.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

// Files and folders made through the system's wide calls, beyond the reach of the standard
// library's 260 characters.
void MakeFolder(const std::string& path) {
    // Calling value() on the optional throws if the path does not convert, so callers pass only
    // valid UTF-8. An ASSERT inside a void helper returns from the helper alone, and the calling
    // test goes on running.
    ASSERT_TRUE(::CreateDirectoryW(SystemPath(path).value().c_str(), nullptr)) << path;
}

void MakeFile(const std::string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    // CREATE_NEW fails when the name already exists, so a duplicate name trips the assertion
    // instead of overwriting. The file is created empty and its handle is closed at once.
    const HANDLE file = ::CreateFileW(SystemPath(path).value().c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    ::CloseHandle(file);
}

// True for any entry, file or folder, whose attributes can be read.
bool Exists(const std::string& path) {
    return ::GetFileAttributesW(SystemPath(path).value().c_str()) != INVALID_FILE_ATTRIBUTES;
}

Names Listed(const std::string& folder) {
    std::vector<DirEntry> entries;
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(folder);
    // If opening fails, the short-circuit skips List. The failure is recorded, and the caller gets
    // an empty set that its own comparison will also reject.
    EXPECT_TRUE(directory && directory->List(entries));
    Names names;
    // A set ignores the order in which the system lists entries, so comparisons never depend on
    // enumeration order.
    for (const DirEntry& entry : entries) names.insert(entry.name);
    return names;
}

TEST(WindowsPaths, TheLongFormMeansWhatThePathSays) {
    struct Case {
        const char* path;
        const wchar_t* expected;
    };
    for (const Case& c :
         {Case{"C:/a/b", L"\\\\?\\C:\\a\\b"}, Case{"C:\\a\\..\\b\\.\\c", L"\\\\?\\C:\\b\\c"},
          Case{"\\\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\x"},
          Case{"\\\\?\\C:\\a\\..", L"\\\\?\\C:\\a\\.."},
          Case{"C:\\Gr\xC3\xB6\xC3\x9F"
               "e",
               L"\\\\?\\C:\\Gr\u00F6\u00DFe"}}) {
        EXPECT_EQ(SystemPath(c.path), std::wstring(c.expected)) << c.path;
    }
    // Text that is not UTF-8, or that holds a NUL, names nothing.
    EXPECT_EQ(SystemPath("C:\\a\xFF"), std::nullopt);
    // The explicit length of 6 keeps the embedded NUL; without it the string would stop at "C:\a".
    EXPECT_EQ(SystemPath(std::string("C:\\a\0b", 6)), std::nullopt);
    EXPECT_EQ(SystemPath(""), std::nullopt);
    // A lone high surrogate has no UTF-8 form, so Narrow refuses it.
    EXPECT_EQ(Narrow(std::wstring(1, static_cast<wchar_t>(0xD800))), std::nullopt);
}

TEST(WindowsFileSystem, FileTimesAreSecondsSince1970DroppingTheFractionToThePast) {
    const auto at = [](long long ticks) {
        // The 64-bit tick count is split into the low and high DWORDs of a FILETIME.
        return FileTimeToTime(FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)});
    };
    // FILETIME counts 100 ns ticks from 1601; this many ticks is the start of 1970.
    constexpr long long k1970 = 116'444'736'000'000'000;
    EXPECT_EQ(at(k1970), 0);
    // 15,000,000 ticks is 1.5 s, which truncates to 1.
    EXPECT_EQ(at(k1970 + 15'000'000), 1);
    // Half a second before 1970 gives -1, not 0: the fraction is floored toward the past rather
    // than toward zero.
    EXPECT_EQ(at(k1970 - 5'000'000), -1);
}

TEST(WindowsFileSystem, AttributesTellReparsePointsFromFoldersAndFiles) {
    EXPECT_EQ(KindOfAttributes(FILE_ATTRIBUTE_DIRECTORY), EntryKind::Directory);
    EXPECT_EQ(KindOfAttributes(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN),
              EntryKind::Directory);
    // The reparse bit outranks the directory bit.
    EXPECT_EQ(KindOfAttributes(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              EntryKind::LinkToDirectory);
    EXPECT_EQ(KindOfAttributes(FILE_ATTRIBUTE_REPARSE_POINT), EntryKind::Link);
    // Bits other than directory and reparse point leave the entry an ordinary file.
    EXPECT_EQ(KindOfAttributes(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM), EntryKind::File);
}

TEST(WindowsFileSystem, ListsNamesBeyondAsciiAndHiddenEntries) {
    TempTree tree;
    const std::string root = tree.Root() + "\\";
    MakeFile(root +
             "Gr\xC3\xB6\xC3\x9F"
             "e.prt.3");
    MakeFile(root + "\xE9\x83\xA8\xE5\x93\x81.prt.2");
    // A hidden file is still listed.
    MakeFile(root + "hidden.prt.1", FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Listed(tree.Root()), (Names{"Gr\xC3\xB6\xC3\x9F"
                                          "e.prt.3",
                                          "\xE9\x83\xA8\xE5\x93\x81.prt.2", "hidden.prt.1"}));
}

// A folder named with a final dot or blank, given in the long form that keeps the end, is the
// folder walked, not its neighbour named without the end (Wine's final path of the folder
// drops it): a purge there must not remove the neighbour's old versions.
TEST(WindowsFileSystem, AFolderEndingInADotOrBlankIsWalkedNotItsNeighbour) {
    TempTree tree;
    const std::string root = "\\\\?\\" + tree.Root() + "\\";
    for (const std::string folder : {"dotdir.", "blankdir "}) {
        // The neighbour's name drops the last character: "dotdir." gives "dotdir" and "blankdir "
        // gives "blankdir".
        const std::string neighbour = folder.substr(0, folder.size() - 1);
        MakeFolder(root + folder);
        MakeFile(root + folder + "\\a.prt.1");
        MakeFile(root + folder + "\\a.prt.2");
        MakeFolder(root + neighbour);
        MakeFile(root + neighbour + "\\b.prt.1");
        MakeFile(root + neighbour + "\\b.prt.2");

        EXPECT_EQ(Listed(root + folder), (Names{"a.prt.1", "a.prt.2"})) << folder;
        CPurgeEngine engine;
        // One removal is expected; the next listing shows a.prt.1 gone and a.prt.2 kept.
        EXPECT_EQ(engine.PurgeDirectory(root + folder, 1, 0, false, "1", false), 1) << folder;
        EXPECT_EQ(Listed(root + folder), (Names{"a.prt.2"})) << folder;
        // The folder named without the final character keeps both of its versions.
        EXPECT_EQ(Listed(root + neighbour), (Names{"b.prt.1", "b.prt.2"})) << folder;

        // The standard library cannot remove what its path rules cannot name.
        for (const char* file : {"\\a.prt.1", "\\a.prt.2"}) {
            ::DeleteFileW(SystemPath(root + folder + file).value().c_str());
        }
        ::RemoveDirectoryW(SystemPath(root + folder).value().c_str());
    }
}

TEST(WindowsFileSystem, PurgesBeyond260CharactersWithBackslashes) {
    TempTree tree;
    std::string folder = tree.Root();
    // Each step adds 41 characters and creates one level, since CreateDirectoryW makes only the
    // last component; the loop stops once the path reaches 300 characters.
    while (folder.size() < 300) {
        folder += "\\" + std::string(40, 'f');
        MakeFolder(folder);
    }
    for (const char* name : {"\\a.prt.1", "\\a.prt.2", "\\a.prt.3", "\\x.log"}) {
        MakeFile(folder + name);
    }
    CPurgeEngine engine;
    // The trailing backslash must be accepted. Between this purge and the next one, started at the
    // root, a.prt.1 and a.prt.2 are removed, one each.
    EXPECT_EQ(engine.PurgeDirectory(folder + "\\", 2, 0, false, "1", false), 1);
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, false, "1", true), 1);
    // The mask names the log file exactly, so it alone goes and the count is 1.
    EXPECT_EQ(engine.DeleteByMasks(folder, {"x.log"}, false), 1);
    EXPECT_EQ(Listed(folder), (Names{"a.prt.3"}));
}

TEST(WindowsFileSystem, ReadOnlyFilesGoFoldersNever) {
    TempTree tree;
    const std::string root = tree.Root() + "\\";
    // Read-only and hidden together must not stop the removal that follows.
    MakeFile(root + "old.prt.1", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    MakeFolder(root + "folder.prt.1");
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->Remove("old.prt.1"), Failure::None);
    // A folder with a version-like name is refused as NotAFile and left in place.
    EXPECT_EQ(directory->Remove("folder.prt.1"), Failure::NotAFile);
    EXPECT_TRUE(Exists(root + "folder.prt.1"));
    // Nothing that reaches outside the folder: separators, a drive or stream colon, dots.
    for (const char* name : {"..", ".", "a\\b", "a/b", "C:x", "x:stream", ""}) {
        // Each name is refused, the empty one included, by both Remove and OpenChild.
        EXPECT_NE(directory->Remove(name), Failure::None) << name;
        EXPECT_FALSE(directory->OpenChild(name)) << name;
    }
}

TEST(WindowsFileSystem, RenamesNeverReplace) {
    TempTree tree;
    tree.File("a.prt.7", "seven");
    tree.File("a.prt.1", "one");
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory);
    // The target exists, so the rename fails and the target keeps its content.
    EXPECT_FALSE(directory->RenameNoReplace("a.prt.7", "a.prt.1"));
    EXPECT_EQ(tree.Read("a.prt.1"), "one");
    // With a free target the rename succeeds and the content moves.
    EXPECT_TRUE(directory->RenameNoReplace("a.prt.7", "a.prt"));
    EXPECT_EQ(tree.Read("a.prt"), "seven");
}

TEST(WindowsFileSystem, LastWriteTimesAreThoseTheSystemKeeps) {
    TempTree tree;
    const std::time_t written = testing::LocalTime(2026, 3, 10, 10, 30);
    tree.File("a.prt.1", "", written);
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory);
    // The value comes back as the same time_t that was set.
    EXPECT_EQ(directory->LastWriteTime("a.prt.1"), written);
    // A missing file gives nullopt rather than a time.
    EXPECT_EQ(directory->LastWriteTime("gone"), std::nullopt);
}

// Any real directory will do: Windows and Wine mark folders hidden on their own.
TEST(WindowsFileSystem, SettingsFolderMustBeARealDirectory) {
    TempTree tree;
    const std::string root = tree.Root() + "\\";
    // Neither level exists yet, so this must create "made" and the settings folder inside it.
    EXPECT_TRUE(EnsureDirectory(root + "made\\.morvik"));
    EXPECT_TRUE(IsWritableDirectory(root + "made\\.morvik"));
    MakeFolder(root + "hidden");
    ::SetFileAttributesW(SystemPath(root + "hidden").value().c_str(),
                         FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    // The hidden attribute does not disqualify a folder.
    EXPECT_TRUE(IsWritableDirectory(root + "hidden"));
    MakeFile(root + "file");
    // A file is never a writable directory.
    EXPECT_FALSE(IsWritableDirectory(root + "file"));
}

TEST(WindowsFileSystem, DrivesAndNetworkPaths) {
    const std::vector<RootFolder> drives = ListLogicalDrives();
    const auto c = std::find_if(drives.begin(), drives.end(),
                                [](const RootFolder& drive) { return drive.path == "C:\\"; });
    // This test needs a C: drive, reported as a fixed drive.
    ASSERT_NE(c, drives.end());
    EXPECT_EQ(c->type, DriveType::Fixed);
    TempTree tree;
    EXPECT_FALSE(IsOnNetworkFileSystem(tree.Root()));
    // A UNC path counts as a network path.
    EXPECT_TRUE(IsOnNetworkFileSystem("\\\\server\\share\\work"));
}

}  // namespace
}  // namespace kelvex
