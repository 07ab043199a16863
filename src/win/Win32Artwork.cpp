#include "win/Win32Artwork.h"

#include <cstdlib>

#include "win/ArtworkScale.h"

namespace kelvex {
namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);

DpiForWindow FindDpiForWindow() {
    const HMODULE user = ::GetModuleHandleW(L"user32.dll");
    if (user == nullptr) return nullptr;
    // Through void*: the address is that of a function of this very type.
    return reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(user, "GetDpiForWindow")));
}

HBITMAP LoadBitmapResource(int id) {
    return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

SIZE BitmapSize(HBITMAP picture) {
    BITMAP info{};
    ::GetObjectW(picture, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// `picture` drawn at `size` into a new bitmap of the same kind.
HBITMAP Stretched(HBITMAP picture, SIZE size, ArtworkKey key) {
    const SIZE from = BitmapSize(picture);
    const HDC screen = ::GetDC(nullptr);
    const HDC source = ::CreateCompatibleDC(screen);
    const HDC target = ::CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP result = ::CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (result != nullptr) {
        const HGDIOBJ previousSource = ::SelectObject(source, picture);
        const HGDIOBJ previousTarget = ::SelectObject(target, result);
        // Halftone averages the pixels a target pixel covers; a key must not be averaged in.
        ::SetStretchBltMode(target, key == ArtworkKey::Exact ? COLORONCOLOR : HALFTONE);
        ::SetBrushOrgEx(target, 0, 0, nullptr);
        ::StretchBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, from.cx, from.cy, SRCCOPY);
        ::SelectObject(target, previousTarget);
        ::SelectObject(source, previousSource);
    }
    ::DeleteDC(target);
    ::DeleteDC(source);
    ::ReleaseDC(nullptr, screen);
    return result;
}

}  // namespace

int WindowDpi(HWND window) {
    static const DpiForWindow dpiForWindow = FindDpiForWindow();
    if (dpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = dpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
    }
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kArtworkDpi;
}

HBITMAP LoadArtwork(int id, int dpi, ArtworkKey key, SIZE size) {
    if (id == 0) return nullptr;
    int scale = ArtworkScaleForDpi(dpi);
    HBITMAP picture = LoadBitmapResource(ArtworkResourceId(id, scale));
    if (picture == nullptr && scale != 100) {
        scale = 100;
        picture = LoadBitmapResource(id);
    }
    if (picture == nullptr) return nullptr;
    const SIZE built = BitmapSize(picture);
    if (size.cx <= 0 || size.cy <= 0) {
        // The picture's 96-DPI size at `dpi`, from the built one.
        size = {static_cast<LONG>(::MulDiv(built.cx, dpi, kArtworkDpi * scale / 100)),
                static_cast<LONG>(::MulDiv(built.cy, dpi, kArtworkDpi * scale / 100))};
    }
    // A few pixels more or less than the built size (dialog units do not scale exactly): the
    // built picture, cut or with a thin edge, rather than a blurred one.
    if (std::abs(size.cx - built.cx) <= 2 && std::abs(size.cy - built.cy) <= 2) return picture;
    const HBITMAP stretched = Stretched(picture, size, key);
    ::DeleteObject(picture);
    return stretched;
}

}  // namespace kelvex
