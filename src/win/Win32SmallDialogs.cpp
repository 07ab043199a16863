#include "win/Win32SmallDialogs.h"

#include "app/HelpTexts.h"
#include "dialogs/AboutDialogIds.h"
#include "dialogs/AboutTexts.h"
#include "dialogs/HelpDialogIds.h"
#include "dialogs/SplashWindow.h"
#include "dialogs/StandInFont.h"
#include "platform/windows/WideText.h"
#include "win/ArtworkScale.h"
#include "win/TabbedLines.h"

namespace kelvex {
namespace {

constexpr UINT_PTR kSplashTimer = 1;

}  // namespace

Win32HelpDialog::Win32HelpDialog(std::string_view reason)
    : Win32Dialog(kHelpDialogTemplate), m_text(UsageBoxText(reason)) {}

Win32HelpDialog::~Win32HelpDialog() {
    if (m_usageFont != nullptr) ::DeleteObject(m_usageFont);
}

void Win32HelpDialog::OnInitDialog() {
    UseColors(Colors::PanelEverywhere);
    UseTextButton(HelpDialogIds::kOkId);
    // In the template's face the static control expands the tabs that lay out the columns.
    View().SetText(HelpDialogIds::kUsageTextId, m_text);
    if (UsesStandInFont()) {
        const HWND usage = Control(HelpDialogIds::kUsageTextId);
        UseUsageFont();
        const LONG_PTR style = ::GetWindowLongPtrW(usage, GWL_STYLE);
        ::SetWindowLongPtrW(usage, GWL_STYLE, (style & ~LONG_PTR{SS_TYPEMASK}) | SS_OWNERDRAW);
    }
}

void Win32HelpDialog::OnDpiChanged() {
    if (UsesStandInFont()) UseUsageFont();
}

void Win32HelpDialog::UseUsageFont() {
    if (m_usageFont != nullptr) ::DeleteObject(m_usageFont);
    m_usageFont = CreateStandInFont(kUsageFontStretchPercent, Dpi());
    ::SendMessageW(Control(HelpDialogIds::kUsageTextId), WM_SETFONT,
                   reinterpret_cast<WPARAM>(m_usageFont), TRUE);
}

bool Win32HelpDialog::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message != WM_DRAWITEM) return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item.CtlID != HelpDialogIds::kUsageTextId) return false;
    const HBRUSH panel = ::CreateSolidBrush(kPanelColor);
    ::FillRect(item.hDC, &item.rcItem, panel);
    ::DeleteObject(panel);
    const HGDIOBJ previous = ::SelectObject(item.hDC, m_usageFont);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, kTextColor);
    DrawTabbedLines(item.hDC, item.rcItem, WidenForDisplay(m_text),
                    ScaleToDpi(kUsageTabStopPixels, Dpi()));
    ::SelectObject(item.hDC, previous);
    result = TRUE;
    return true;
}

bool Win32HelpDialog::OnCommand(int id, int) {
    if (id != HelpDialogIds::kOkId) return false;
    End(true);
    return true;
}

void Win32AboutDialog::OnInitDialog() {
    UseColors(Colors::PanelEverywhere);
    // The label keeps showing its own text; the link opens the page with its query.
    UseLinkLabel(AboutDialogIds::kLinkId, kMakerPageAddress, m_messages);
    View().SetText(AboutDialogIds::kDisclaimerId, kWarrantyDisclaimer);
    UseTextButton(AboutDialogIds::kOkId);
    // The focus starts on OK, not in the disclaimer, which would keep Enter for itself. The
    // dialog manager first gives the disclaimer the focus with all its text selected, which
    // scrolls it to its end: it shows from its start again.
    ::PostMessageW(Window(), WM_NEXTDLGCTL,
                   reinterpret_cast<WPARAM>(Control(AboutDialogIds::kOkId)), TRUE);
    ::PostMessageW(Control(AboutDialogIds::kDisclaimerId), EM_SETSEL, 0, 0);
    ::PostMessageW(Control(AboutDialogIds::kDisclaimerId), EM_SCROLLCARET, 0, 0);
}

bool Win32AboutDialog::OnCommand(int id, int) {
    if (id != AboutDialogIds::kOkId && id != IDOK) return false;
    End(true);
    return true;
}

void Win32SplashDialog::OnInitDialog() {
    // No caption shows, but the window has a name of its own for the task list.
    ::SetWindowTextW(Window(), L"Kelvex");
    ::SetTimer(Window(), kSplashTimer, static_cast<UINT>(kSplashShowsFor.count()), nullptr);
}

bool Win32SplashDialog::OnCommand(int, int) { return false; }

bool Win32SplashDialog::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) {
    // The picture passes the mouse through to the dialog.
    if (message != WM_TIMER && message != WM_LBUTTONDOWN) return false;
    ::KillTimer(Window(), kSplashTimer);
    End(true);
    result = TRUE;
    return true;
}

}  // namespace kelvex
