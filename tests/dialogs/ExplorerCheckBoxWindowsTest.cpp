// The settings dialog's Explorer check box on Windows, over this user's real registry and
// drives: it shows the verb as it is, adds and removes it, and stays off on a network drive.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs/FakeDialogView.h"
#include "dialogs/SettingsDialogLogic.h"
#include "platform/files/NetworkFileSystem.h"
#include "platform/text/PlatformWords.h"
#include "platform/windows/WideText.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsStartup.h"
#include "settings/ShellEntry.h"
#include "support/RecordingMessageSink.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

constexpr int kBox = SettingsDialogLogic::kShellEntryCheckId;

// Changes the current directory for its lifetime.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::wstring& directory) {
        m_previous.resize(MAX_PATH);
        m_previous.resize(::GetCurrentDirectoryW(MAX_PATH, m_previous.data()));
        m_changed = ::SetCurrentDirectoryW(directory.c_str()) != 0;
    }
    ~CurrentDirectory() { ::SetCurrentDirectoryW(m_previous.c_str()); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    bool Changed() const { return m_changed; }

private:
    std::wstring m_previous;
    bool m_changed = false;
};

class ExplorerCheckBox : public ::testing::Test {
protected:
    ExplorerCheckBox() {
        ResetToDefaults(config);
        logic.SetConfig(&config);
        RemoveEntry();
    }
    ~ExplorerCheckBox() override { RemoveEntry(); }

    static void RemoveEntry() {
        testing::RecordingMessageSink quiet;
        RemoveShellEntry(quiet, nullptr);
    }
    // A click turns the mark over before the dialog hears of it.
    void Click() {
        view[kBox].checked = !view[kBox].checked;
        logic.Handle(kBox, ControlEvent::Clicked, 0);
    }
    std::string LastMessage() const {
        return sink.messages.empty() ? std::string() : sink.messages.back().text;
    }

    testing::TempTree tree;
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    testing::FakeDialogView view;
    testing::RecordingMessageSink sink;
    const int owner = 0;
    SettingsDialogLogic logic{view, sink, &owner};
};

TEST_F(ExplorerCheckBox, OpensShowingWhetherTheVerbIsThere) {
    logic.Open();
    EXPECT_TRUE(view[kBox].enabled);
    EXPECT_FALSE(view[kBox].checked);

    ASSERT_TRUE(AddShellEntry(sink, nullptr));
    logic.Open();
    EXPECT_TRUE(view[kBox].enabled);
    EXPECT_TRUE(view[kBox].checked);
}

TEST_F(ExplorerCheckBox, CheckingAddsTheVerbAndUncheckingRemovesIt) {
    logic.Open();
    Click();
    EXPECT_TRUE(IsShellEntryPresent());
    EXPECT_TRUE(view[kBox].checked);
    EXPECT_EQ(LastMessage(), kWords.shellEntryAdded);
    EXPECT_EQ(sink.messages.back().owner, &owner);

    Click();
    EXPECT_FALSE(IsShellEntryPresent());
    EXPECT_FALSE(view[kBox].checked);
    EXPECT_EQ(LastMessage(), kWords.shellEntryRemoved);
}

// tools/test-windows.sh maps a drive of the network type and names it.
TEST_F(ExplorerCheckBox, IsOffAndDisabledWhileTheCurrentDirectoryIsOnANetworkDrive) {
    const char* network = std::getenv("KELVEX_NETWORK_DRIVE");
    ASSERT_NE(network, nullptr) << "KELVEX_NETWORK_DRIVE names no mapped network drive";
    const std::wstring root = {static_cast<wchar_t>(network[0]), L':', L'\\'};
    ASSERT_TRUE(AddShellEntry(sink, nullptr));
    {
        CurrentDirectory onNetwork(root);
        ASSERT_TRUE(onNetwork.Changed());
        EXPECT_TRUE(IsOnNetworkFileSystem("."));
        logic.Open();
        EXPECT_FALSE(view[kBox].enabled);
        EXPECT_FALSE(view[kBox].checked);
    }
    EXPECT_FALSE(IsOnNetworkFileSystem("."));
    logic.Open();
    EXPECT_TRUE(view[kBox].enabled);
    EXPECT_TRUE(view[kBox].checked);
}

// The current directory's name need not have a form in the 8-bit code page.
TEST_F(ExplorerCheckBox, IsOffOnANetworkDriveInAFolderOfAnyScript) {
    const char* network = std::getenv("KELVEX_NETWORK_DRIVE");
    ASSERT_NE(network, nullptr) << "KELVEX_NETWORK_DRIVE names no mapped network drive";
    const std::wstring folder =
        std::wstring{static_cast<wchar_t>(network[0]), L':', L'\\'} + L"\u90e8\u54c1 \u03a9mega";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    CurrentDirectory inside(folder);
    ASSERT_TRUE(inside.Changed());
    logic.Open();
    EXPECT_FALSE(view[kBox].enabled);
}

}  // namespace
}  // namespace kelvex
