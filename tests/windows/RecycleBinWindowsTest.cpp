#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/RecycleBin.h"
#include "platform/WideText.h"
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

// Files whose names the system's long form takes literally, so that a final dot or blank
// stays; removed again the same way, since the standard library cannot reach them.
class LiteralFiles {
public:
    explicit LiteralFiles(const std::string& folder)
        : m_prefix(L"\\\\?\\" + Widen(folder).value() + L"\\") {}
    LiteralFiles(const LiteralFiles&) = delete;
    LiteralFiles& operator=(const LiteralFiles&) = delete;
    ~LiteralFiles() {
        for (const std::wstring& name : m_names) ::DeleteFileW((m_prefix + name).c_str());
    }

    void Make(const std::wstring& name) {
        const HANDLE file = ::CreateFileW((m_prefix + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(name).value_or("?");
        ::CloseHandle(file);
        m_names.push_back(name);
    }

private:
    std::wstring m_prefix;
    std::vector<std::wstring> m_names;
};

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

TEST(RecycleBin, RefusesFoldersAndNamesTheShellWouldReadAsAnotherFile) {
    TempTree tree;
    tree.Folder("folder.prt.1");
    MakeFile(tree.Path("a.prt.1"));
    MakeFile(tree.Path("b.prt.1"));
    LiteralFiles literal(tree.Root());
    literal.Make(L"a.prt.1.");
    literal.Make(L"b.prt.1 ");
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

// Under Wine the Recycle Bin is the freedesktop.org trash of $XDG_DATA_HOME, which
// tools/test-windows.sh points into the build folder; tests/windows/command-mode.sh looks
// into it. Elsewhere this would fill the user's own Recycle Bin.
TEST(RecycleBin, AFileGoesAndItsNeighboursStay) {
    if (std::getenv("XDG_DATA_HOME") == nullptr) GTEST_SKIP() << "no Recycle Bin of our own";
    TempTree tree;
    MakeFile(tree.Path("a.prt.1"));
    MakeFile(tree.Path("a.prt.2"));
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(tree.Root());
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->MoveToTrash("a.prt.1"), Failure::None);
    EXPECT_FALSE(Exists(tree.Path("a.prt.1")));
    EXPECT_TRUE(Exists(tree.Path("a.prt.2")));
}

}  // namespace
}  // namespace kelvex
