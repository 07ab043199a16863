#include "win/Win32RunWindows.h"

#include <utility>

#include "win/Win32ProgressWindow.h"

namespace kelvex {
namespace {

// Clicks, wheel turns and keys; moving the mouse, and the frame's own buttons (move, close),
// are no command.
bool IsCommandInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message > WM_MOUSEMOVE && message <= WM_MOUSELAST);
}

}  // namespace

std::unique_ptr<IProgressWindow> Win32RunWindows::ShowProgressWindow(RunKind kind, RunEffect effect,
                                                                     std::function<void()> cancel) {
    auto window = std::make_unique<Win32ProgressWindow>(kind, std::move(cancel), effect);
    window->Show(m_owner);
    return window;
}

bool Win32RunWindows::HandleEvents(std::chrono::milliseconds time, IProgressWindow* progress) {
    // Every progress window is one this object made.
    const auto* window = static_cast<const Win32ProgressWindow*>(progress);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(time.count()), QS_ALLINPUT);
    bool quit = false;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            m_quitCode = static_cast<int>(message.wParam);
            quit = true;
            continue;
        }
        // A click on Purge now would start a second run once this one had ended.
        const bool inWindow = window != nullptr && window->Holds(message.hwnd);
        if (IsCommandInput(message.message) && !inWindow) continue;
        if (inWindow && ::IsDialogMessageW(window->Window(), &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return !quit;
}

void Win32RunWindows::Quit() {
    if (m_quitCode) ::PostQuitMessage(*std::exchange(m_quitCode, std::nullopt));
}

}  // namespace kelvex
