#pragma once

#include <array>

// Which size of the artwork a window shows at a given screen resolution, and lengths of the
// 96-DPI artwork at another resolution. No window system here.
namespace kelvex {

// The resolution the artwork and the dialog units' pixels are drawn for.
inline constexpr int kArtworkDpi = 96;
// The sizes the pictures are built in, in per cent of their 96-DPI size.
inline constexpr std::array<int, 3> kArtworkScales{100, 150, 200};

// The smallest artwork scale that is at least `dpi`'s share of 96 (so that a picture is made
// smaller, never larger, to fit), or the largest there is; 100 for a resolution of 0 or less.
int ArtworkScaleForDpi(int dpi);

// The resource id of picture `id` built at `scalePercent` (one of kArtworkScales).
int ArtworkResourceId(int id, int scalePercent);

// `length` in per cent, rounded to the nearest pixel.
int ScaleByPercent(int length, int percent);

// `length` pixels at 96 DPI, at `dpi`, rounded to the nearest pixel.
int ScaleToDpi(int length, int dpi);

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// Dialog units (x, y, width, height) in pixels at `dpi`, each field on its own as the dialog
// manager rounds them, with the artwork's base units (6 x 13 pixels at 96 DPI) scaled to
// `dpi` rather than those of a font, whose height comes in whole pixels.
PixelRect DialogUnitsToPixels(int x, int y, int width, int height, int dpi);

// `rect` at `fromDpi`, at `toDpi`: its corners scaled, so that neighbours stay neighbours.
PixelRect ScaleRect(const PixelRect& rect, int fromDpi, int toDpi);

}  // namespace kelvex
