// The native progress window of a long run, and the windows around the run on its worker thread:
// shown only for a long run, its figures moving, Cancel stopping the run between two files
// with counts that equal what is gone; the window under it repaints and takes no clicks
// meanwhile, and closing the main window during a run stops the run first.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"
#include "app/ProgramTexts.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/MainDialogLogic.h"
#include "dialogs/ProgressWindowLogic.h"
#include "platform/windows/WideText.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/ScopedVariable.h"
#include "support/SlowFileSystem.h"
#include "support/TempTree.h"
#include "win/Win32MainDialog.h"
#include "win/Win32RunWindows.h"

namespace kelvex {
namespace {

using std::chrono::milliseconds;
using testing::SlowFileSystem;
using testing::TempTree;

// The visible progress window of this program, or null.
HWND ProgressWindow() {
    for (const wchar_t* caption : {L"Purging", L"Deleting"}) {
        const HWND window = ::FindWindowW(nullptr, caption);
        if (window != nullptr && ::IsWindowVisible(window)) return window;
    }
    return nullptr;
}

std::string TextOf(HWND dialog, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return Narrow(text).value_or("");
}

// A click as the user gives it: through the thread's message queue, where a run's message
// loop sees it.
void PostClick(HWND button) {
    ::PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

void HandlePendingMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Follows a run from inside its message loop: every 30 ms calls `during` with the progress
// window while it shows.
class RunSpy {
public:
    explicit RunSpy(std::function<void(HWND progress)> during) : m_during(std::move(during)) {
        current = this;
        m_timer = ::SetTimer(nullptr, 0, 30, &RunSpy::Tick);
    }
    ~RunSpy() {
        ::KillTimer(nullptr, m_timer);
        current = nullptr;
    }
    RunSpy(const RunSpy&) = delete;
    RunSpy& operator=(const RunSpy&) = delete;

    bool progressSeen = false;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const HWND progress = ProgressWindow();
        if (current == nullptr || progress == nullptr) return;
        current->progressSeen = true;
        current->m_during(progress);
    }

    static inline RunSpy* current = nullptr;
    std::function<void(HWND)> m_during;
    UINT_PTR m_timer = 0;
};

// A window for the progress window to belong to: counts its paints and the clicks on its
// buttons.
class OwnerWindow final : public Win32Dialog {
public:
    OwnerWindow() : Win32Dialog(kMainDialogTemplate) {
        Create(nullptr);
        ::ShowWindow(Window(), SW_SHOW);
    }
    int clicks = 0;
    int paints = 0;

private:
    bool OnCommand(int, int code) override {
        if (code == BN_CLICKED) ++clicks;
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        if (message == WM_PAINT) ++paints;
        return false;
    }
};

// Versions 1 to count + 1 of one part, to be purged down to the highest.
void PartVersions(const TempTree& work, int count) {
    for (int i = 1; i <= count + 1; ++i) work.File("a.prt." + std::to_string(i));
}

CPurgeApp RunPurge(const TempTree& work, SlowFileSystem& fileSystem, IRunWatcher& watcher) {
    return CPurgeApp({"purge", "/N:1", "/D:0", "/G", work.Root()}, fileSystem, &watcher);
}

TEST(Win32RunWindowsTest, OnlyALongRunShowsItsProgressAndBothComplete) {
    for (const auto& [count, delay, windowShows] :
         {std::tuple{2, 0, false}, std::tuple{25, 60, true}}) {
        SCOPED_TRACE(count);
        TempTree work;
        PartVersions(work, count);
        SlowFileSystem fileSystem{milliseconds(delay)};
        Win32RunWindows windows;
        WindowRunWatcher watcher(windows);
        RunSpy spy([](HWND) {});

        const CPurgeApp app = RunPurge(work, fileSystem, watcher);

        EXPECT_EQ(spy.progressSeen, windowShows);
        EXPECT_EQ(ProgressWindow(), nullptr);  // gone with the run
        EXPECT_FALSE(app.Outcome().stopped);
        EXPECT_EQ(fileSystem.Removed(), count);
        EXPECT_EQ(ResultReportText(app.Command(), app.Outcome()), PurgeResultText(count));
        EXPECT_EQ(work.Entries(), std::set<std::string>{"a.prt." + std::to_string(count + 1)});
    }
}

TEST(Win32RunWindowsTest, CancelStopsTheRunBetweenTwoFilesWhileTheOwnerPaintsAndTakesNoClick) {
    constexpr int kFiles = 200;
    TempTree work;
    PartVersions(work, kFiles);
    SlowFileSystem fileSystem{milliseconds(25)};
    OwnerWindow owner;
    Win32RunWindows windows(owner.Window());
    WindowRunWatcher watcher(windows);
    std::set<std::string> figuresSeen;
    HWND progressOwner = nullptr;
    int paintsBefore = -1;

    RunSpy spy([&](HWND progress) {
        progressOwner = ::GetWindow(progress, GW_OWNER);
        if (paintsBefore < 0) paintsBefore = owner.paints;
        figuresSeen.insert(TextOf(progress, ProgressWindowLogic::kFiguresId));
        ::InvalidateRect(owner.Window(), nullptr, TRUE);
        PostClick(owner.Control(MainDialogLogic::kPurgeId));
        if (figuresSeen.size() >= 3) {
            PostClick(::GetDlgItem(progress, ProgressWindowLogic::kCancelId));
        }
    });
    const CPurgeApp app = RunPurge(work, fileSystem, watcher);

    EXPECT_EQ(progressOwner, owner.Window());
    EXPECT_GE(figuresSeen.size(), 3u);  // the figures moved
    EXPECT_GT(owner.paints, paintsBefore);
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_TRUE(app.Outcome().stopped);
    const int removed = fileSystem.Removed();
    EXPECT_LT(removed, kFiles);
    EXPECT_EQ(ResultReportText(app.Command(), app.Outcome()), PurgeStoppedText(removed));
    EXPECT_EQ(static_cast<int>(work.Entries().size()), kFiles + 1 - removed);
    EXPECT_TRUE(work.Exists("a.prt." + std::to_string(kFiles + 1)));

    // The same click counts once the run has ended.
    PostClick(owner.Control(MainDialogLogic::kPurgeId));
    HandlePendingMessages();
    EXPECT_EQ(owner.clicks, 1);
}

TEST(Win32MainDialogRunTest, ClosingTheMainWindowDuringARunStopsTheRunFirst) {
    constexpr int kFiles = 200;
    TempTree profile;
    const testing::ScopedVariable profileVariable("USERPROFILE", profile.Root().c_str());
    TempTree work;
    PartVersions(work, kFiles);
    profile.Folder(".morvik");
    CConfigFile settings =
        CConfigFile::AtPath(profile.Path(".morvik/" + std::string(kSettingsFileName)));
    ResetToDefaults(settings);
    settings.SetValue("general", "path", work.Root());
    settings.SetValue("purge", "versions", "1");
    ASSERT_TRUE(settings.Save());

    testing::RecordingMessageSink messages;
    SlowFileSystem fileSystem{milliseconds(25)};
    Win32MainDialog dialog(messages, {});
    dialog.UseFileSystem(fileSystem);
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    ::ShowWindow(dialog.Window(), SW_SHOW);

    RunSpy spy([&](HWND) { ::PostMessageW(dialog.Window(), WM_CLOSE, 0, 0); });
    ::SendMessageW(dialog.Window(), WM_COMMAND, MAKEWPARAM(MainDialogLogic::kPurgeId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dialog.Control(MainDialogLogic::kPurgeId)));

    EXPECT_TRUE(spy.progressSeen);
    EXPECT_FALSE(::IsWindowVisible(dialog.Window()));
    const int removed = fileSystem.Removed();
    EXPECT_LT(removed, kFiles);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, PurgeStoppedText(removed));
    EXPECT_EQ(static_cast<int>(work.Entries().size()), kFiles + 1 - removed);
}

}  // namespace
}  // namespace kelvex
