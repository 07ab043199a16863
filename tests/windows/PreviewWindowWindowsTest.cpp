// The native preview window over a plan: its rows and cells as the list gives them to any
// reader, hostile names quoted, the summary and the buttons of each purpose, copying, the
// list growing with the window, what each way of closing it answers, and 200,000 rows.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>
#include <string>

#include "dialogs/PlanPreview.h"
#include "platform/windows/WideText.h"
#include "support/PreviewPlans.h"
#include "win/Win32PreviewWindow.h"

namespace kelvex {
namespace {

using Purpose = PlanPreview::Purpose;
using Window = Win32PreviewWindow;

using testing::Removal;

// Reads the text of one row and column. Text longer than 511 characters is cut off, and text that
// is not valid UTF-16 becomes a marker string, so a comparison fails visibly instead of throwing.
std::string Cell(HWND list, int line, int column) {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(line),
                   reinterpret_cast<LPARAM>(&item));
    return Narrow(text).value_or("(not UTF-16)");
}

std::string Header(HWND list, int column) {
    wchar_t text[64] = {};
    LVCOLUMNW description{};
    // Only the header text is requested.
    description.mask = LVCF_TEXT;
    description.pszText = text;
    description.cchTextMax = 64;
    ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&description));
    return Narrow(text).value_or("");
}

std::string Caption(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return Narrow(text).value_or("");
}

// Keys pressed in the list while Ctrl is held.
void PressWithControl(HWND list, std::initializer_list<WPARAM> keys) {
    // Starts from the thread's real key state and sets the high bit of Ctrl. Because SendMessageW
    // handles each key before returning, the list sees Ctrl held for every key in turn.
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    for (const WPARAM key : keys) ::SendMessageW(list, WM_KEYDOWN, key, 0);
    // Clears Ctrl afterwards so later input on this thread is not read as a shortcut.
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
}

std::wstring ClipboardText() {
    std::wstring text;
    // Returns a marker string when the clipboard cannot be opened, and an empty string when it
    // holds no Unicode text.
    if (!::OpenClipboard(nullptr)) return L"(no clipboard)";
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* place = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = place;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

RECT PlaceOf(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST(PreviewWindowTest, ShowsTheFoldersWithTheirFilesQuotedWhereTheyCouldForgeARow) {
    // The plan holds one file of 2048 bytes in the root and three in "sub": one name with a
    // newline, one with an escape character and one with a byte that is not UTF-8.
    const Plan plan{Removal("", "a.prt.1", 2048), Removal("sub", "two\nlines.prt.1", 10),
                    Removal("sub", "esc\x1b[31m.prt.1", 1), Removal("sub", "bad\xff.prt.1", 5)};
    const PlanPreview preview(plan, "C:\\work", Purpose::Remove);
    Window window(preview);
    ASSERT_NE(window.Create(nullptr), nullptr);
    const HWND list = window.Control(Window::kListId);
    ASSERT_NE(list, nullptr);

    // One list: each folder's row, then its files'.
    ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 6);
    const char* const headers[] = {"Name", "Size", "Last written", "Reason"};
    for (int column = 0; column < 4; ++column) EXPECT_EQ(Header(list, column), headers[column]);
    // Folder rows show full paths and file rows show bare names. A name holding a control
    // character or a bad byte is quoted with backtick escapes, and the bad byte is replaced.
    const char* const names[] = {"C:\\work",
                                 "a.prt.1",
                                 "C:\\work\\sub",
                                 "\"two`nlines.prt.1\"",
                                 "\"esc`u{1b}[31m.prt.1\"",
                                 "\"bad`u{fffd}.prt.1\""};
    for (int line = 0; line < 6; ++line) {
        EXPECT_EQ(Cell(list, line, PlanPreview::kNameColumn), names[line]) << line;
    }
    // A folder row sums its files: the root has 2048 bytes, shown as 2.0 KiB, and "sub" has 10 + 1
    // + 5 = 16 bytes.
    EXPECT_EQ(Cell(list, 0, PlanPreview::kSizeColumn), "2.0 KiB");
    EXPECT_EQ(Cell(list, 0, PlanPreview::kReasonColumn), "1 file");
    EXPECT_EQ(Cell(list, 2, PlanPreview::kSizeColumn), "16 bytes");
    EXPECT_EQ(Cell(list, 2, PlanPreview::kReasonColumn), "3 files");
    EXPECT_EQ(Cell(list, 1, PlanPreview::kSizeColumn), "2.0 KiB");
    EXPECT_EQ(Cell(list, 5, PlanPreview::kReasonColumn), "older version");

    EXPECT_EQ(Caption(window.Window()), "kElvex 3.1 - Preview");
    // The summary totals 2048 + 16 = 2064 bytes, which still shows as 2.0 KiB.
    EXPECT_EQ(window.View().Text(Window::kSummaryId),
              "4 files, 2.0 KiB, in 2 folders: to be removed.");
    EXPECT_EQ(window.View().Text(Window::kCloseId), "Cancel");
    EXPECT_EQ(window.View().Text(Window::kConfirmId), "Remove files");
    // Enter presses Cancel.
    const LRESULT defaultId = ::SendMessageW(window.Window(), DM_GETDEFID, 0, 0);
    // DM_GETDEFID puts DC_HASDEFID in the high word and the default button's id in the low word.
    EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
    EXPECT_EQ(LOWORD(defaultId), Window::kCloseId);

    // Ctrl+A, Ctrl+C: the listing of every row, a folder's files once, as Windows reads lines.
    PressWithControl(list, {'A', 'C'});
    // The copy uses full paths and CRLF line ends, and gives one line per file; folder rows add no
    // line of their own.
    EXPECT_EQ(ClipboardText(),
              L"remove C:\\work\\a.prt.1  (older version)\r\n"
              L"remove \"C:\\work\\sub\\two`nlines.prt.1\"  (older version)\r\n"
              L"remove \"C:\\work\\sub\\esc`u{1b}[31m.prt.1\"  (older version)\r\n"
              L"remove \"C:\\work\\sub\\bad`u{fffd}.prt.1\"  (older version)\r\n");
    // Index -1 applies to every row, so this clears the selection before row 3 alone is selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
    // The selected listing ends lines with a bare newline, unlike the clipboard copy.
    EXPECT_EQ(window.SelectedListing(),
              "remove \"C:\\work\\sub\\two`nlines.prt.1\"  (older version)\n");
}

TEST(PreviewWindowTest, EachPurposeHasItsButtons) {
    const Plan plan{Removal("", "a.prt.1", 1)};
    struct Case {
        Purpose purpose;
        const char* caption;
        const char* confirm;  // null: no such button
        const char* close;
    };
    for (const Case& c :
         {Case{Purpose::Remove, "kElvex 3.1 - Preview", "Remove files", "Cancel"},
          Case{Purpose::Trash, "kElvex 3.1 - Preview", "Move to Recycle Bin", "Cancel"},
          Case{Purpose::List, "kElvex 3.1 - Listing", nullptr, "Close"}}) {
        const PlanPreview preview(plan, "C:\\w", c.purpose);
        Window window(preview);
        ASSERT_NE(window.Create(nullptr), nullptr);
        EXPECT_EQ(Caption(window.Window()), c.caption);
        EXPECT_EQ(window.View().Text(Window::kCloseId), c.close);
        if (c.confirm == nullptr) {
            // A listing has no confirm button at all, so Control gives null.
            EXPECT_EQ(window.Control(Window::kConfirmId), nullptr);
        } else {
            EXPECT_EQ(window.View().Text(Window::kConfirmId), c.confirm);
        }
    }
}

TEST(PreviewWindowTest, TheListGrowsWithTheWindowAndTheButtonsStayAtTheBottom) {
    const Plan plan{Removal("", "a.prt.1", 1)};
    const PlanPreview preview(plan, "C:\\w", Purpose::Remove);
    Window window(preview);
    ASSERT_NE(window.Create(nullptr), nullptr);
    const HWND list = window.Control(Window::kListId);
    const HWND confirm = window.Control(Window::kConfirmId);
    const RECT before = PlaceOf(list);
    const RECT confirmBefore = PlaceOf(confirm);
    RECT frame{};
    ::GetWindowRect(window.Window(), &frame);
    ::SetWindowPos(window.Window(), nullptr, 0, 0, frame.right - frame.left + 200,
                   frame.bottom - frame.top + 100, SWP_NOMOVE | SWP_NOZORDER);
    const RECT after = PlaceOf(list);
    // The list takes the whole 200 by 100 growth.
    EXPECT_EQ(after.right - after.left, before.right - before.left + 200);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 100);
    const RECT confirmAfter = PlaceOf(confirm);
    // The confirm button moves by the same offsets, which keeps it at the bottom right.
    EXPECT_EQ(confirmAfter.left, confirmBefore.left + 200);
    EXPECT_EQ(confirmAfter.top, confirmBefore.top + 100);
    // The last column fills the list.
    RECT inside{};
    ::GetClientRect(list, &inside);
    int columns = 0;
    for (int column = 0; column < 4; ++column) columns += ListView_GetColumnWidth(list, column);
    // The column widths add up to exactly the list's client width.
    EXPECT_EQ(columns, inside.right);

    // Never smaller than its two buttons side by side.
    ::SetWindowPos(window.Window(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    ::GetClientRect(window.Window(), &client);
    EXPECT_GE(client.right, 2 * (confirmAfter.right - confirmAfter.left));
}

// Runs the window modally while a timer plays the user: `act` on the shown window.
struct ModalRun {
    // The fields are static because a timer callback carries no user pointer, so only one run can
    // be in progress at a time.
    static inline Window* window = nullptr;
    static inline std::function<void(Window&)> act;
    static inline int ticks = 0;
    static inline bool forced = false;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        // Ticks that arrive before the window exists are ignored.
        if (window->Window() == nullptr) return;
        ++ticks;
        if (ticks == 1) act(*window);
        // About 5 s at 100 ms a tick; ending with IDABORT and setting forced lets the test fail
        // instead of hanging.
        if (ticks == 50) {  // the action did not close it
            forced = true;
            ::KillTimer(nullptr, timer);
            ::EndDialog(window->Window(), IDABORT);
        }
    }
    static bool Run(Window& shown, std::function<void(Window&)> action) {
        window = &shown;
        act = std::move(action);
        ticks = 0;
        forced = false;
        // A thread timer with no window; its ticks arrive only while a message loop pumps this
        // thread, here the modal one.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, Tick);
        const bool confirmed = shown.RunModal(nullptr);
        ::KillTimer(nullptr, timer);
        return confirmed;
    }
};

// BM_CLICK presses the button as a user would.
void Click(Window& window, int id) { ::SendMessageW(window.Control(id), BM_CLICK, 0, 0); }

// The keys are posted rather than sent, so they pass through the message loop like real keystrokes
// instead of going straight to the list.
void Key(Window& window, WPARAM key) {
    ::PostMessageW(window.Control(Window::kListId), WM_KEYDOWN, key, 0);
    ::PostMessageW(window.Control(Window::kListId), WM_KEYUP, key, 0);
}

struct CloseCase {
    const char* name;
    Purpose purpose;
    std::function<void(Window&)> act;
    bool confirmed;
};

class PreviewWindowCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PreviewWindowCloseTest, OnlyTheConfirmButtonConfirms) {
    const Plan plan{Removal("", "a.prt.1", 1)};
    const PlanPreview preview(plan, "C:\\w", GetParam().purpose);
    Window window(preview);
    EXPECT_EQ(ModalRun::Run(window, GetParam().act), GetParam().confirmed);
    // forced stays false only if the action itself closed the window.
    EXPECT_FALSE(ModalRun::forced) << "the window stayed open";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PreviewWindowCloseTest,
    ::testing::Values(
        CloseCase{"Confirm", Purpose::Remove, [](Window& w) { Click(w, Window::kConfirmId); },
                  true},
        CloseCase{"MoveToTrash", Purpose::Trash, [](Window& w) { Click(w, Window::kConfirmId); },
                  true},
        CloseCase{"Cancel", Purpose::Remove, [](Window& w) { Click(w, Window::kCloseId); }, false},
        CloseCase{"Escape", Purpose::Remove, [](Window& w) { Key(w, VK_ESCAPE); }, false},
        CloseCase{"Enter", Purpose::Remove, [](Window& w) { Key(w, VK_RETURN); }, false},
        CloseCase{"CloseBox", Purpose::Remove,
                  [](Window& w) { ::PostMessageW(w.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        CloseCase{"ListingClose", Purpose::List, [](Window& w) { Click(w, Window::kCloseId); },
                  false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreviewWindowTest, OpensOnTwoHundredThousandRowsAndAnswersForEach) {
    constexpr int kFolders = 1000;
    constexpr int kPerFolder = 200;
    const Plan plan = testing::ManyRemovals(kFolders, kPerFolder);
    const PlanPreview preview(plan, "C:\\big", Purpose::Remove);
    Window window(preview);
    ASSERT_NE(window.Create(nullptr), nullptr);
    ::ShowWindow(window.Window(), SW_SHOW);
    ::UpdateWindow(window.Window());
    const HWND list = window.Control(Window::kListId);
    // The count is 1000 folders × (1 folder row + 200 file rows) = 201,000 rows.
    const int lines = kFolders * (1 + kPerFolder);
    ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), lines);
    EXPECT_EQ(Cell(list, lines - 1, PlanPreview::kNameColumn), "part199.prt.1");
    // The last folder's row sits 200 rows above the final row.
    EXPECT_EQ(Cell(list, lines - 1 - kPerFolder, PlanPreview::kNameColumn), "C:\\big\\f999");
    EXPECT_EQ(Cell(list, lines - 1 - kPerFolder, PlanPreview::kReasonColumn), "200 files");
}

}  // namespace
}  // namespace kelvex
