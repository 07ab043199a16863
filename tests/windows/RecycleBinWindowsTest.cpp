#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "platform/trash/RecycleBin.h"
#include "platform/windows/WideText.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

void MakeFile(const std::string& path) {
    const HANDLE file = ::CreateFileW(SystemPath(path).value().c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    ::CloseHandle(file);
}

// Files and folders whose names the system's long form takes literally, so that a final dot
// or blank stays; removed again the same way, last made first, since the standard library
// cannot reach them.
class LiteralEntries {
public:
    explicit LiteralEntries(const std::string& folder)
        : m_prefix(L"\\\\?\\" + Widen(folder).value() + L"\\") {}
    LiteralEntries(const LiteralEntries&) = delete;
    LiteralEntries& operator=(const LiteralEntries&) = delete;
    ~LiteralEntries() {
        for (auto entry = m_made.rbegin(); entry != m_made.rend(); ++entry) {
            if (entry->folder) {
                ::RemoveDirectoryW((m_prefix + entry->name).c_str());
            } else {
                ::DeleteFileW((m_prefix + entry->name).c_str());
            }
        }
    }

    void File(const std::wstring& name) {
        const HANDLE file = ::CreateFileW((m_prefix + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(name).value_or("?");
        ::CloseHandle(file);
        m_made.push_back({name, false});
    }

    void Folder(const std::wstring& name) {
        ASSERT_TRUE(::CreateDirectoryW((m_prefix + name).c_str(), nullptr))
            << Narrow(name).value_or("?");
        m_made.push_back({name, true});
    }

    bool Exists(const std::wstring& name) const {
        return ::GetFileAttributesW((m_prefix + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    struct Made {
        std::wstring name;
        bool folder;
    };
    std::wstring m_prefix;
    std::vector<Made> m_made;
};

// Under Wine the Recycle Bin is the freedesktop.org trash of $XDG_DATA_HOME, which
// tools/test-windows.sh points into the build folder; tests/windows/command-mode.sh looks
// into it. Elsewhere a test that may recycle would fill the user's own Recycle Bin.
bool HasOwnRecycleBin() { return std::getenv("XDG_DATA_HOME") != nullptr; }

bool Exists(const std::string& path) {
    return ::GetFileAttributesW(SystemPath(path).value().c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(RecycleBin, TheShellGetsThePlainPathOrNoneWhenItWouldReadAnotherName) {
    const std::wstring longFolder = L"\\\\?\\C:\\" + std::wstring(240, L'x');  // 243 characters
    struct Case {
        std::wstring folder;
        std::wstring name;
        const wchar_t* expected;  // null: the shell must not be given this entry
    };
    const Case cases[] = {
        {L"\\\\?\\C:\\parts", L"a.prt.1", L"C:\\parts\\a.prt.1"},
        {L"\\\\?\\C:\\parts\\", L"a.prt.1", L"C:\\parts\\a.prt.1"},
        {L"\\\\?\\C:\\", L"a.prt.1", L"C:\\a.prt.1"},
        {L"\\\\?\\UNC\\server\\share\\parts", L"a.prt.1", L"\\\\server\\share\\parts\\a.prt.1"},
        {L"\\\\?\\C:\\My Parts", L"Größe 部品.prt.1", L"C:\\My Parts\\Größe 部品.prt.1"},
        // The shell drops a final dot or blank: "a.prt.1." would reach "a.prt.1".
        {L"\\\\?\\C:\\parts", L"a.prt.1.", nullptr},
        {L"\\\\?\\C:\\parts", L"a.prt.1 ", nullptr},
        {L"\\\\?\\C:\\parts.\\sub", L"a.prt.1", nullptr},
        {L"\\\\?\\C:\\parts \\sub", L"a.prt.1", nullptr},
        {L"\\\\?\\C:\\parts", L"a*.prt.1", nullptr},
        {L"\\\\?\\C:\\parts", L"a?.prt.1", nullptr},
        {L"\\\\?\\Volume{12345678-0000-0000-0000-000000000000}\\parts", L"a.prt.1", nullptr},
        {L"C:\\parts", L"a.prt.1", nullptr},            // not the system's own long form
        {longFolder, std::wstring(16, L'n'), nullptr},  // 260 characters
    };
    for (const Case& c : cases) {
        const std::optional<std::wstring> path = ShellPathOf(c.folder, c.name);
        if (c.expected == nullptr) {
            EXPECT_FALSE(path) << Narrow(c.folder).value_or("?") << " "
                               << Narrow(c.name).value_or("?");
        } else {
            EXPECT_EQ(path.value_or(L"(none)"), c.expected) << Narrow(c.folder).value_or("?");
        }
    }
    // The longest path the shell takes: 259 characters.
    EXPECT_TRUE(ShellPathOf(longFolder, std::wstring(15, L'n')));
}

// A folder of 255 characters and a short name: 263 characters in all, too many for the shell.
TEST(RecycleBin, APathTooLongForTheShellIsSaidToBeTheReasonNotTheName) {
    TempTree tree;
    std::string folder = tree.Root();
    while (folder.size() < 255) {
        const std::size_t length = folder.size() < 200 ? 40 : 254 - folder.size();
        folder += "\\" + std::string(length, 'f');
        ASSERT_TRUE(::CreateDirectoryW(SystemPath(folder).value().c_str(), nullptr)) << folder;
    }
    ASSERT_EQ(folder.size(), 255U);
    MakeFile(folder + "\\a.prt.1");
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(folder);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->MoveToTrash("a.prt.1"), Failure::PathTooLongForTrash);
    std::vector<DirEntry> entries;
    ASSERT_TRUE(directory->List(entries));
    EXPECT_EQ(entries.size(), 1U);
}

TEST(RecycleBin, RefusesFoldersAndNamesTheShellWouldReadAsAnotherFile) {
    TempTree tree;
    tree.Folder("folder.prt.1");
    MakeFile(tree.Path("a.prt.1"));
    MakeFile(tree.Path("b.prt.1"));
    LiteralEntries literal(tree.Root());
    literal.File(L"a.prt.1.");
    literal.File(L"b.prt.1 ");
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory);
    std::vector<DirEntry> entries;
    ASSERT_TRUE(directory->List(entries));
    ASSERT_EQ(entries.size(), 5U);

    EXPECT_EQ(directory->MoveToTrash("folder.prt.1"), Failure::NotAFile);
    EXPECT_EQ(directory->MoveToTrash("a.prt.1."), Failure::NameNotTaken);
    EXPECT_EQ(directory->MoveToTrash("b.prt.1 "), Failure::NameNotTaken);
    EXPECT_EQ(directory->MoveToTrash("missing.prt.1"), Failure::Gone);
    EXPECT_EQ(directory->MoveToTrash("..\\a.prt.1"), Failure::Other);
    entries.clear();
    ASSERT_TRUE(directory->List(entries));
    EXPECT_EQ(entries.size(), 5U);
}

TEST(RecycleBin, AFileGoesAndItsNeighboursStay) {
    if (!HasOwnRecycleBin()) GTEST_SKIP() << "no Recycle Bin of our own";
    TempTree tree;
    MakeFile(tree.Path("a.prt.1"));
    MakeFile(tree.Path("a.prt.2"));
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->MoveToTrash("a.prt.1"), Failure::None);
    EXPECT_FALSE(Exists(tree.Path("a.prt.1")));
    EXPECT_TRUE(Exists(tree.Path("a.prt.2")));
}

// A folder whose name ends in a dot or blank reaches the shell as the folder named without
// it: the plain path drops the end (and Wine's final path of the folder has dropped it
// already). The file stays, and says why; a neighbour of the shorter name keeps its file.
TEST(RecycleBin, AFileStaysWhenTheShellWouldReadItsFolderAsAnother) {
    if (!HasOwnRecycleBin()) GTEST_SKIP() << "no Recycle Bin of our own";
    struct Case {
        std::wstring folder;
        std::wstring neighbour;  // empty: none
    };
    const Case cases[] = {
        {L"dotdir.", L"dotdir"},
        {L"dotdir.", L""},
        {L"blankdir ", L"blankdir"},
    };
    for (const Case& c : cases) {
        const std::string folder = Narrow(c.folder).value();
        TempTree tree;
        LiteralEntries literal(tree.Root());
        literal.Folder(L"sib");
        literal.Folder(L"sib\\" + c.folder);
        literal.File(L"sib\\" + c.folder + L"\\a.prt.1");
        if (!c.neighbour.empty()) {
            literal.Folder(L"sib\\" + c.neighbour);
            literal.File(L"sib\\" + c.neighbour + L"\\a.prt.1");
        }
        const std::unique_ptr<IDirectory> root = SystemFileSystem().OpenDirectory(tree.Root());
        ASSERT_TRUE(root);
        const std::unique_ptr<IDirectory> sib = root->OpenChild("sib");
        ASSERT_TRUE(sib);
        const std::unique_ptr<IDirectory> directory = sib->OpenChild(folder);
        ASSERT_TRUE(directory) << folder;

        EXPECT_EQ(directory->MoveToTrash("a.prt.1"), Failure::FolderNotTaken) << folder;
        EXPECT_TRUE(literal.Exists(L"sib\\" + c.folder + L"\\a.prt.1")) << folder;
        if (!c.neighbour.empty()) {
            EXPECT_TRUE(literal.Exists(L"sib\\" + c.neighbour + L"\\a.prt.1")) << folder;
        }
    }
}

// A file another program holds open, without letting it be deleted, stays and is said to be in
// use, whether that program reads it or writes it: the shell's own answer says so (under Wine
// a reader is met first by the guard that lets nobody else read the file while the shell
// works).
TEST(RecycleBin, AFileHeldOpenByAnotherProgramStaysAsInUse) {
    if (!HasOwnRecycleBin()) GTEST_SKIP() << "no Recycle Bin of our own";
    struct Case {
        const char* holder;
        DWORD access;
        DWORD sharing;
    };
    const Case cases[] = {
        {"reader", GENERIC_READ, FILE_SHARE_READ},
        {"writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const Case& c : cases) {
        TempTree tree;
        MakeFile(tree.Path("a.prt.1"));
        const HANDLE holder =
            ::CreateFileW(SystemPath(tree.Path("a.prt.1")).value().c_str(), c.access, c.sharing,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.holder;
        const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
        ASSERT_TRUE(directory);
        EXPECT_EQ(directory->MoveToTrash("a.prt.1"), Failure::InUse) << c.holder;
        ::CloseHandle(holder);
        EXPECT_TRUE(Exists(tree.Path("a.prt.1"))) << c.holder;
    }
}

}  // namespace
}  // namespace kelvex
