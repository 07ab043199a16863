#include "win/Win32SmallDialogs.h"

#include "app/ProgramTexts.h"
#include "dialogs/AboutTexts.h"

namespace kelvex {
namespace {

constexpr int kUsageTextId = 1088;
constexpr int kAboutLinkId = 1042;
constexpr int kAboutDisclaimerId = 1040;
constexpr int kAboutOkId = 1024;
constexpr UINT_PTR kSplashTimer = 1;
constexpr UINT kSplashMilliseconds = 3000;

}  // namespace

void Win32HelpDialog::OnInitDialog() {
    UseColors(Colors::PanelEverywhere);
    UseTextButton(IDOK);
    // The static control expands the tabs that lay out the columns of the usage text.
    View().SetText(kUsageTextId, UsageText());
}

bool Win32HelpDialog::OnCommand(int id, int) {
    if (id != IDOK) return false;
    End(true);
    return true;
}

void Win32AboutDialog::OnInitDialog() {
    UseColors(Colors::PanelEverywhere);
    // The label keeps showing its own text; the link opens the page with its query.
    UseLinkLabel(kAboutLinkId, kMakerPageAddress, m_messages);
    View().SetText(kAboutDisclaimerId, kWarrantyDisclaimer);
    UseTextButton(kAboutOkId);
    // The focus starts on OK, not in the disclaimer, which would keep Enter for itself.
    ::PostMessageW(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(kAboutOkId)), TRUE);
}

bool Win32AboutDialog::OnCommand(int id, int) {
    if (id != kAboutOkId && id != IDOK) return false;
    End(true);
    return true;
}

void Win32SplashDialog::OnInitDialog() {
    // No caption shows, but the window has a name of its own for the task list.
    ::SetWindowTextW(Window(), L"Kelvex");
    ::SetTimer(Window(), kSplashTimer, kSplashMilliseconds, nullptr);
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
