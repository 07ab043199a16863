/*
 * Shows a bitmap resource in a bordered popup window centred in the work area, and blocks in its
 * own message loop until that window is gone. ShowSplash loads the picture and registers the
 * class. It creates the window and hands it the bitmap through GWLP_USERDATA. SplashProcedure
 * starts the close timer, paints the bitmap and, on destruction, posts the quit that ends the
 * loop. The bitmap is deleted only after the loop returns.
 */
#include "win/SplashWindow.h"

#include <windows.h>

#include "win/Resources.h"

namespace kelvex {
namespace {

constexpr wchar_t kClassName[] = L"KelvexSplash";
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShowMilliseconds = 3000;

// The first timer tick or a left click destroys the window; WM_DESTROY then stops the timer and
// posts WM_QUIT, which makes GetMessageW return 0 in ShowSplash.
LRESULT CALLBACK SplashProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            ::SetTimer(window, kCloseTimer, kShowMilliseconds, nullptr);
            return 0;
        case WM_TIMER:
        case WM_LBUTTONDOWN:
            ::DestroyWindow(window);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC target = ::BeginPaint(window, &paint);
            const auto picture =
                reinterpret_cast<HBITMAP>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            const HDC source = ::CreateCompatibleDC(target);
            const HGDIOBJ previous = ::SelectObject(source, picture);
            BITMAP size{};
            ::GetObjectW(picture, sizeof size, &size);
            ::BitBlt(target, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
            ::SelectObject(source, previous);
            ::DeleteDC(source);
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            ::KillTimer(window, kCloseTimer);
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void ShowSplash() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const HBITMAP picture = static_cast<HBITMAP>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDB_SPLASH), IMAGE_BITMAP, 0, 0, 0));
    // Without the picture no window is made and the function returns at once.
    if (picture == nullptr) return;
    BITMAP size{};
    ::GetObjectW(picture, sizeof size, &size);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = SplashProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassExW(&windowClass);

    constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
    // The client area, not the whole window, must match the picture: AdjustWindowRectEx widens the
    // rectangle by the border, so with a one-pixel border a 600×400 picture gives a 602×402
    // window.
    RECT frame{0, 0, size.bmWidth, size.bmHeight};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area: with a work area from 0 to 1920 wide, a 602-wide window starts at
    // x = 0 + (1920 - 602) / 2 = 659.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window = ::CreateWindowExW(0, kClassName, L"Kelvex", kStyle,
                                          work.left + (work.right - work.left - width) / 2,
                                          work.top + (work.bottom - work.top - height) / 2, width,
                                          height, nullptr, nullptr, instance, nullptr);
    if (window != nullptr) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
        ::ShowWindow(window, SW_SHOWNORMAL);
        ::UpdateWindow(window);
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    ::DeleteObject(picture);
}

}  // namespace kelvex
