/*
 * Exercises the registry wrapper and the Explorer folder verb in the current user's hive:
 * `ReadValue` reads values back with the raw API, and `RunCommandLine` starts programs directly,
 * as Explorer would. `CRegistryKey` is checked on its own for roots, value lengths, UTF-8 text and
 * deletes. The verb is then added for a copied `kelvex.exe`, inspected with `reg.exe`, run on a
 * folder, and removed. In `AddedRunRemoved` the order matters: the run needs the command stored by
 * the add, and the final checks need the remove.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/text/PlatformWords.h"
#include "platform/windows/CRegistryKey.h"
#include "platform/windows/WideText.h"
#include "settings/ExplorerVerb.h"
#include "settings/ShellEntry.h"
#include "support/RecordingMessageSink.h"
#include "support/TempTree.h"

// The registry of the throwaway Wine prefix that tools/test-windows.sh makes: this user's
// classes are the test's to change.
namespace kelvex {
namespace {

using testing::TempTree;
using Names = std::set<std::string>;

constexpr char kTestKey[] = "Software\\KelvexTest";

// `RRF_RT_ANY` accepts any type, so the type is checked against `found` by hand; a failed read,
// including a value too big for the 512-character buffer, gives nullopt.
std::optional<std::wstring> ReadValue(const std::string& key, const wchar_t* name, DWORD type) {
    std::wstring data(512, L'\0');
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    DWORD found = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, Widen(key).value().c_str(), name, RRF_RT_ANY, &found,
                       data.data(), &size) != ERROR_SUCCESS ||
        found != type) {
        return std::nullopt;
    }
    data.resize(size / sizeof(wchar_t));
    return data;
}

// Runs a command line as Explorer does, without a shell in between; returns its exit status.
// With `output`, standard output goes to that file.
DWORD RunCommandLine(std::wstring commandLine, const std::wstring& output = L"") {
    // The handle must be inheritable, and `CreateProcessW` gets TRUE for inheritance, so the child
    // can write its output to the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file =
        output.empty() ? INVALID_HANDLE_VALUE
                       : ::CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (file != INVALID_HANDLE_VALUE) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = file;
        startup.hStdError = file;
    }
    PROCESS_INFORMATION process{};
    // `commandLine` is taken by value because `CreateProcessW` may write into its buffer; with no
    // application name, the quoted first token names the program.
    const BOOL started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process);
    // Only the parent's copy is closed; the child keeps its inherited handle.
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    if (!started) return static_cast<DWORD>(-1);
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return status;
}

TEST(CRegistryKey, RootsWritesAndDeletes) {
    CRegistryKey registry;
    EXPECT_FALSE(registry.SetRootKey(HKEY_CURRENT_CONFIG));
    EXPECT_TRUE(registry.SetRootKey(HKEY_CURRENT_USER));
    ASSERT_TRUE(registry.Open(kTestKey, true));
    // 254 characters are accepted but 255 are refused, and the refused value is not written at all
    // (see the nullopt check below).
    EXPECT_TRUE(registry.WriteString("short", std::string(254, 'x')));
    EXPECT_FALSE(registry.WriteString("long", std::string(255, 'x')));
    // The literal is split so the "e" is not read as part of the `\x9F` hex escape.
    EXPECT_TRUE(registry.WriteString("text",
                                     "Gr\xC3\xB6\xC3\x9F"
                                     "e"));
    // The DWORD is stored as four little-endian bytes of type `REG_BINARY`.
    EXPECT_TRUE(registry.WriteDword("flags", 0x04030201));
    EXPECT_EQ(ReadValue(kTestKey, L"text", REG_SZ), std::wstring(L"Gr\u00F6\u00DFe") + L'\0');
    EXPECT_EQ(ReadValue(kTestKey, L"flags", REG_BINARY),
              std::wstring(L"\u0201\u0403"));  // bytes 01 02 03 04
    EXPECT_EQ(ReadValue(kTestKey, L"long", REG_SZ), std::nullopt);

    // With false, `Open` does not create the key, so an absent key fails with the system's error
    // code.
    EXPECT_FALSE(registry.Open("Software\\KelvexTestAbsent", false));
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(registry.DeleteKey(kTestKey));
    EXPECT_FALSE(registry.KeyExists(kTestKey));
    EXPECT_TRUE(registry.DeleteKey(kTestKey));  // absent counts as deleted
}

TEST(ExplorerVerb, TheCommandQuotesProgramAndFolder) {
    // The program path holds a blank and '&', so it and %1 both need quotes.
    EXPECT_EQ(ExplorerCommand("C:\\Tools & Co\\kelvex.exe"),
              "\"C:\\Tools & Co\\kelvex.exe\" purge /N:1 /D:0 /G \"%1\"");
}

TEST(ExplorerVerb, AMissingProgramIsReportedAndNothingIsWritten) {
    testing::RecordingMessageSink messages;
    // A program that does not exist gets a Stop message and leaves no entry behind.
    EXPECT_FALSE(AddShellEntryFor("C:\\nowhere\\kelvex.exe", messages, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "kelvex.exe was not found.");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(IsShellEntryPresent());
}

// Added, read back with the system's own reg.exe, run as Explorer runs it on a folder whose
// path holds blanks and '&', and removed again.
TEST(ExplorerVerb, AddedRunRemoved) {
    TempTree tree;
    const char* built = std::getenv("KELVEX_EXE");
    if (built == nullptr) GTEST_SKIP() << "KELVEX_EXE names no built kelvex.exe";
    const std::string program = tree.Root() + "\\Tools & Co\\kelvex.exe";
    std::filesystem::create_directories(tree.Root() + "\\Tools & Co");
    std::filesystem::copy_file(built, program);
    // After the run, the expected tree keeps only a.prt.2 of these two files.
    tree.Files({"Work & Play/My Parts/a.prt.1", "Work & Play/My Parts/a.prt.2"});
    const std::string folder = tree.Root() + "\\Work & Play\\My Parts";

    testing::RecordingMessageSink messages;
    ASSERT_TRUE(AddShellEntryFor(program, messages, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kWords.shellEntryAdded);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(IsShellEntryPresent());
    EXPECT_EQ(ReadValue(std::string(kExplorerVerbKey), nullptr, REG_SZ),
              Widen(kShellEntryMenuText).value() + L'\0');
    // Two wide characters are four bytes: 01 00 00 00.
    EXPECT_EQ(ReadValue(std::string(kExplorerVerbKey), L"EditFlags", REG_BINARY),
              std::wstring(L"\u0001\u0000", 2));

    const std::wstring queried = Widen(tree.Root() + "\\reg.txt").value();
    // `reg.exe query /ve` prints the default value of the command key into reg.txt.
    EXPECT_EQ(RunCommandLine(L"reg.exe query \"HKCU\\" +
                                 Widen(std::string(kExplorerCommandKey)).value() + L"\" /ve",
                             queried),
              0u);
    EXPECT_NE(tree.Read("reg.txt").find(ExplorerCommand(program)), std::string::npos)
        << tree.Read("reg.txt");

    // Explorer puts the folder in place of %1 and starts the command line as it stands.
    std::wstring command = ReadValue(std::string(kExplorerCommandKey), nullptr, REG_SZ).value();
    // Drops the terminating null that `ReadValue` keeps.
    command.resize(command.find(L'\0'));
    // The folder goes in unquoted, because the stored command already quotes %1.
    command.replace(command.find(L"%1"), 2, Widen(folder).value());
    EXPECT_EQ(RunCommandLine(command, Widen(tree.Root() + "\\out.txt").value()), 0u);
    EXPECT_EQ(tree.Entries(), (Names{"Tools & Co/", "Tools & Co/kelvex.exe", "Work & Play/",
                                     "Work & Play/My Parts/", "Work & Play/My Parts/a.prt.2",
                                     "out.txt", "reg.txt"}));

    messages.messages.clear();
    EXPECT_TRUE(RemoveShellEntry(messages, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kWords.shellEntryRemoved);
    EXPECT_FALSE(IsShellEntryPresent());
    // Once the verb key is gone, `reg.exe` exits nonzero; its output is discarded to NUL.
    EXPECT_NE(RunCommandLine(
                  L"reg.exe query \"HKCU\\" + Widen(std::string(kExplorerVerbKey)).value() + L"\"",
                  L"NUL"),
              0u);
    EXPECT_TRUE(RemoveShellEntry(messages, nullptr));  // nothing there is removed too
}

}  // namespace
}  // namespace kelvex
