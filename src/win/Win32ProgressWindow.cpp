#include "win/Win32ProgressWindow.h"

#include "platform/windows/WideText.h"
#include "win/Resources.h"

namespace kelvex {

Win32ProgressWindow::Win32ProgressWindow(RunKind kind, std::function<void()> onCancel,
                                         RunEffect effect)
    : Win32Dialog(kProgressDialogTemplate), m_logic(View(), kind, effect, std::move(onCancel)) {}

bool Win32ProgressWindow::Show(HWND owner) {
    if (Create(owner) == nullptr) return false;
    ::ShowWindow(Window(), SW_SHOW);
    return true;
}

bool Win32ProgressWindow::Holds(HWND window) const {
    return Window() != nullptr && (window == Window() || ::IsChild(Window(), window));
}

void Win32ProgressWindow::OnInitDialog() {
    ::SetWindowTextW(Window(), WidenForDisplay(m_logic.Caption()).c_str());
    // Without an owner it is the program's only window, in the taskbar.
    ::SendMessageW(Window(), WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(
                       ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM))));
}

bool Win32ProgressWindow::OnCommand(int id, int) {
    // The button, Escape and Enter (the button is the default one) all come as Cancel; the
    // window never ends itself.
    if (id != ProgressWindowLogic::kCancelId) return false;
    m_logic.Cancel();
    return true;
}

}  // namespace kelvex
