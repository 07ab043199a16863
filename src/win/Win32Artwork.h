#pragma once

#include <windows.h>

// The program's pictures at a window's resolution. Under per-monitor DPI awareness Windows
// no longer enlarges a window's pixels, so the pictures come in the size of the screen.
namespace kelvex {

// The resolution of the monitor `window` shows on (GetDpiForWindow, Windows 10 1607 and
// later), else the screen's; 96 when neither answers.
int WindowDpi(HWND window);

enum class ArtworkKey {
    None,   // a picture: filtered for its best look
    Exact,  // pixels of a transparent colour: each pixel taken whole, so the key stays exact
};

// Picture `id` (the id of its 96-DPI resource) for a window at `dpi`, from its built size
// next above the resolution; made `size` pixels when given, else its own size at `dpi`.
// Null when there is no such picture; the caller deletes it.
HBITMAP LoadArtwork(int id, int dpi, ArtworkKey key, SIZE size = {0, 0});

}  // namespace kelvex
