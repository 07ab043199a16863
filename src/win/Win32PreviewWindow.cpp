/*
 * Lays out and fills the preview dialog that PreviewWindowLogic chooses for a plan. OnInitDialog
 * sets the caption, icons and colours and builds a virtual list whose columns fit sample texts. It
 * then hands control to the logic, records the smallest window size, widens the window to the
 * columns and lays it out. Layout puts the buttons at the bottom, the wrapped summary above them
 * and the list in the rest, and it runs again on each resize. The list asks for each cell through
 * LVN_GETDISPINFOW, custom drawing sets folder rows in bold, and Ctrl+C or Ctrl+A act on the
 * selection.
 */
#include "win/Win32PreviewWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "dialogs/PlanPreview.h"
#include "platform/windows/WideText.h"
#include "win/ArtworkScale.h"
#include "win/Resources.h"

namespace kelvex {
namespace {

using Logic = PreviewWindowLogic;

// In dialog units: the space between the list, the summary and the buttons, and the smallest
// height the window can be given.
constexpr int kGap = 4;
constexpr int kMinimumHeight = 120;

// MapDialogRect converts dialog units to pixels using the dialog's font; the rectangle starts at
// 0,0, so its far corner is the size.
SIZE Pixels(HWND dialog, int x, int y) {
    RECT rect{0, 0, x, y};
    ::MapDialogRect(dialog, &rect);
    return {rect.right, rect.bottom};
}

SIZE Extent(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

// The height `text` takes in `control`'s font, wrapped at `width` pixels.
int WrappedHeight(HWND control, const std::wstring& text, int width) {
    const HDC context = ::GetDC(control);
    const HGDIOBJ previous =
        ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    // Only the width is fixed; DT_CALCRECT sets the bottom to the height the wrapped lines need,
    // without drawing anything.
    RECT place{0, 0, width, 0};
    ::DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &place,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(context, previous);
    ::ReleaseDC(control, context);
    return place.bottom;
}

// Puts `text` on the clipboard, with the CR LF line ends that Windows programs read.
void CopyToClipboard(HWND owner, const std::wstring& text) {
    std::wstring lines;
    // Example: "a\nb" becomes "a\r\nb".
    for (const wchar_t c : text) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    if (!::OpenClipboard(owner)) return;
    ::EmptyClipboard();
    // Counts the terminator, so the copy includes it.
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* place = ::GlobalLock(memory)) {
            std::memcpy(place, lines.c_str(), bytes);
            ::GlobalUnlock(memory);
        }
        // The clipboard owns the memory once it took it.
        if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

// The program's icon in a size the system uses, shared: it is never freed.
HANDLE ProgramIcon(int widthMetric, int heightMetric) {
    return ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                        ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric),
                        LR_SHARED);
}

}  // namespace

// The template depends on the preview, so a listing gets its own layout; the logic is built on the
// view made from that template.
Win32PreviewWindow::Win32PreviewWindow(const PlanPreview& preview)
    : Win32Dialog(Logic::TemplateFor(preview)), m_preview(preview), m_logic(View(), preview) {}

Win32PreviewWindow::~Win32PreviewWindow() {
    if (m_folderFont != nullptr) ::DeleteObject(m_folderFont);
}

void Win32PreviewWindow::OnInitDialog() {
    ::SetWindowTextW(Window(), WidenForDisplay(m_logic.Caption()).c_str());
    ::SendMessageW(Window(), WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(ProgramIcon(SM_CXICON, SM_CYICON)));
    ::SendMessageW(Window(), WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(ProgramIcon(SM_CXSMICON, SM_CYSMICON)));
    UseColors(Colors::PanelWithFields);
    UseTextButton(kCloseId);
    UseTextButton(kConfirmId);
    SetUpList();
    UseLogic(m_logic);
    m_logic.Open();

    RECT frame{};
    RECT client{};
    ::GetWindowRect(Window(), &frame);
    ::GetClientRect(Window(), &client);
    // The frame's width and height beyond the client area, which are added to client sizes to get
    // window sizes.
    const SIZE border{Extent(frame).cx - client.right, Extent(frame).cy - client.bottom};
    // Never narrower than its two buttons side by side with a margin (Close's corner) around.
    const DluRect& button = FindControl(Template(), kCloseId)->rect;
    // Example: Close at x 7 with width 50 gives 3 * 7 + 2 * 50 = 121 dialog units, that is three
    // margins and two buttons.
    const SIZE smallest = Pixels(Window(), 3 * button.x + 2 * button.width, kMinimumHeight);
    // Set before any Layout; until it is set, WM_GETMINMAXINFO is left to the default.
    m_minimumSize = {smallest.cx + border.cx, smallest.cy + border.cy};
    // Widening first means Layout works with the final client width.
    FitToColumns();
    Layout();
}

void Win32PreviewWindow::SetUpList() {
    // The list keeps only the number of rows and asks for what it shows; its texts in the
    // dialog's own font.
    m_list = Control(kListId);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(Window(), WM_GETFONT, 0, 0));
    ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    LOGFONTW bold{};
    ::GetObjectW(font, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    m_folderFont = ::CreateFontIndirectW(&bold);
    ListView_SetExtendedListViewStyle(m_list,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    ListView_SetBkColor(m_list, kFieldColor);
    ListView_SetTextBkColor(m_list, kFieldColor);
    ListView_SetTextColor(m_list, kTextColor);

    for (int index = 0; index < PlanPreview::kColumnCount; ++index) {
        const auto column = static_cast<PlanPreview::Column>(index);
        std::wstring header = WidenForDisplay(PlanPreview::HeaderText(column));
        const std::wstring sample = WidenForDisplay(PlanPreview::WidthSample(column));
        LVCOLUMNW description{};
        description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        // Only the size column is right-aligned, so its figures line up.
        description.fmt = column == PlanPreview::kSizeColumn ? LVCFMT_RIGHT : LVCFMT_LEFT;
        // Each column is as wide as its sample text plus the padding scaled to the current DPI.
        description.cx = ListView_GetStringWidth(m_list, sample.c_str()) +
                         ScaleToDpi(Logic::kCellPadding, Dpi());
        description.pszText = header.data();
        description.iSubItem = index;
        ListView_InsertColumn(m_list, index, &description);
    }
    // Only the row count is set; LVSICF_NOINVALIDATEALL keeps the list from repainting every row
    // because of it.
    ListView_SetItemCountEx(m_list, static_cast<int>(m_preview.LineCount()),
                            LVSICF_NOINVALIDATEALL);
}

void Win32PreviewWindow::FitToColumns() {
    int columns = 0;
    for (int index = 0; index < PlanPreview::kColumnCount; ++index) {
        columns += ListView_GetColumnWidth(m_list, index);
    }
    RECT frame{};
    RECT client{};
    ::GetWindowRect(Window(), &frame);
    ::GetClientRect(Window(), &client);
    // The width the columns and the spare space need beyond the present client width; a negative
    // value narrows the window. Example: columns 600, spare 20 and client 500 give 120, so the
    // window moves 60 left and grows by 120.
    const int wider = columns + Pixels(Window(), Logic::kSpareWidth, 0).cx - client.right;
    // Widened about its centre, where the dialog manager placed it.
    ::SetWindowPos(Window(), nullptr, frame.left - wider / 2, frame.top, Extent(frame).cx + wider,
                   Extent(frame).cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32PreviewWindow::Layout() {
    RECT client{};
    ::GetClientRect(Window(), &client);
    // The list's corner gives the margin all round; the buttons keep the size of their rows.
    const DluRect& corner = FindControl(Template(), kListId)->rect;
    const DluRect& close = FindControl(Template(), kCloseId)->rect;
    const SIZE margin = Pixels(Window(), corner.x, corner.y);
    const SIZE button = Pixels(Window(), close.width, close.height);
    const int gap = Pixels(Window(), 0, kGap).cy;
    // Clamped at zero, so a tiny window never gets a negative width.
    const int width = std::max<int>(0, client.right - 2 * margin.cx);
    // Positions are worked out from the bottom up. Example: a client 400 high, margin 7 and button
    // 23 put the buttons at 370. With a gap of 6 and a summary 30 high, the summary starts at 334
    // and the list is 334 - 6 - 7 = 321 high.
    const int buttonTop = client.bottom - margin.cy - button.cy;
    const HWND summary = Control(kSummaryId);
    const int summaryHeight =
        WrappedHeight(summary, WidenForDisplay(m_preview.SummaryText()), width);
    const int summaryTop = buttonTop - gap - summaryHeight;
    ::MoveWindow(m_list, margin.cx, margin.cy, width,
                 std::max<int>(0, summaryTop - gap - margin.cy), TRUE);
    ::MoveWindow(summary, margin.cx, summaryTop, width, summaryHeight, TRUE);
    ::MoveWindow(Control(kCloseId), margin.cx, buttonTop, button.cx, button.cy, TRUE);
    // A listing has Close alone, so Control returns null here and the confirm button is skipped.
    if (const HWND confirm = Control(kConfirmId)) {
        ::MoveWindow(confirm, client.right - margin.cx - button.cx, buttonTop, button.cx, button.cy,
                     TRUE);
    }
    // The last column takes what the others leave of the list's width.
    RECT list{};
    ::GetClientRect(m_list, &list);
    int others = 0;
    // Sums the widths of the columns before the reason column.
    for (int index = 0; index < PlanPreview::kReasonColumn; ++index) {
        others += ListView_GetColumnWidth(m_list, index);
    }
    const std::wstring sample =
        WidenForDisplay(PlanPreview::WidthSample(PlanPreview::kReasonColumn));
    const int least =
        ListView_GetStringWidth(m_list, sample.c_str()) + ScaleToDpi(Logic::kCellPadding, Dpi());
    // The reason column is never narrower than its sample text, even when the other columns fill
    // the list.
    ListView_SetColumnWidth(m_list, PlanPreview::kReasonColumn,
                            std::max<int>(least, list.right - others));
}

bool Win32PreviewWindow::OnNotify(const NMHDR& header, LRESULT& result) {
    // Notifications from other controls are left to the base dialog.
    if (header.hwndFrom != m_list) return false;
    switch (header.code) {
        case LVN_GETDISPINFOW:
            // The list hands over its request to be filled in.
            FillCell(const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)));
            result = 0;
            return true;
        case NM_CUSTOMDRAW:
            result = Paint(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            return true;
        case LVN_KEYDOWN:
            OnListKey(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
            result = 0;
            return true;
        default:
            return false;
    }
}

bool Win32PreviewWindow::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SIZE:
            // WM_SIZE can arrive while the dialog is being made, before SetUpList sets m_list, and
            // Layout needs the list.
            if (m_list != nullptr) Layout();
            result = TRUE;
            return true;
        case WM_GETMINMAXINFO:
            if (m_minimumSize.cx == 0) return false;  // before the dialog is made
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimumSize.cx,
                                                                     m_minimumSize.cy};
            result = TRUE;
            return true;
        default:
            return false;
    }
}

void Win32PreviewWindow::FillCell(NMLVDISPINFOW& request) {
    LVITEMW& item = request.item;
    // Requests without a text buffer to fill are ignored.
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
    // A row or column outside the preview gets an empty text.
    const bool known = item.iItem >= 0 &&
                       static_cast<std::size_t>(item.iItem) < m_preview.LineCount() &&
                       item.iSubItem >= 0 && item.iSubItem < PlanPreview::kColumnCount;
    const std::wstring text =
        known ? WidenForDisplay(m_preview.LineText(static_cast<std::size_t>(item.iItem),
                                                   static_cast<PlanPreview::Column>(item.iSubItem)))
              : std::wstring();
    ::lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
}

LRESULT Win32PreviewWindow::Paint(const NMLVCUSTOMDRAW& draw) const {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // Asks the list for a notification before each row, where the font can be changed.
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            // A folder's row in bold, as a heading of the rows that follow.
            if (draw.nmcd.dwItemSpec < m_preview.LineCount() &&
                m_preview.LineAt(draw.nmcd.dwItemSpec).IsFolder()) {
                ::SelectObject(draw.nmcd.hdc, m_folderFont);
                // Tells the list that the font was changed for this row.
                return CDRF_NEWFONT;
            }
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

void Win32PreviewWindow::OnListKey(WORD key) {
    // A negative value, the high bit, means the key is down; otherwise Ctrl is up and nothing
    // happens.
    if (::GetKeyState(VK_CONTROL) >= 0) return;
    if (key == 'C') {
        CopyToClipboard(Window(), WidenForDisplay(SelectedListing()));
    } else if (key == 'A') {
        // Index -1 applies the selected state to every row.
        ListView_SetItemState(m_list, -1, LVIS_SELECTED, LVIS_SELECTED);
    }
}

std::string Win32PreviewWindow::SelectedListing() const {
    std::vector<std::size_t> lines;
    // Starting from -1, LVNI_SELECTED walks the selected rows in index order until it returns -1.
    for (int item = -1; (item = ListView_GetNextItem(m_list, item, LVNI_SELECTED)) != -1;) {
        lines.push_back(static_cast<std::size_t>(item));
    }
    return m_preview.ListingOfLines(std::move(lines));
}

}  // namespace kelvex
