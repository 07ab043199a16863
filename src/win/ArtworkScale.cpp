/*
 * Picks the artwork scale for a resolution and converts 96-DPI lengths, dialog units and
 * rectangles to other resolutions, in 64-bit integers rounded to the nearest pixel.
 */
#include "win/ArtworkScale.h"

namespace kelvex {
namespace {

// Rounds half away from zero: 5/2 gives 3 and -5/2 gives -3.
int Rounded(long long numerator, long long denominator) {
    const long long half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : -((-numerator + half) / denominator));
}

int Usable(int dpi) { return dpi > 0 ? dpi : kArtworkDpi; }

}  // namespace

// At 120 DPI: 100*96 = 9600 is below 12000, 150*96 = 14400 is not, so 150.
int ArtworkScaleForDpi(int dpi) {
    for (const int scale : kArtworkScales) {
        if (static_cast<long long>(scale) * kArtworkDpi >= 100LL * Usable(dpi)) return scale;
    }
    return kArtworkScales.back();
}

int ArtworkResourceId(int id, int scalePercent) {
    // Picture 7 at 150 per cent is 15007.
    return scalePercent == 100 ? id : id + 100 * scalePercent;
}

int ScaleByPercent(int length, int percent) {
    return Rounded(static_cast<long long>(length) * percent, 100);
}

int ScaleToDpi(int length, int dpi) {
    return Rounded(static_cast<long long>(length) * Usable(dpi), kArtworkDpi);
}

PixelRect DialogUnitsToPixels(int x, int y, int width, int height, int dpi) {
    // A horizontal unit is a quarter of 6 pixels, a vertical one an eighth of 13.
    const auto across = [&](int units) {
        return Rounded(6LL * units * Usable(dpi), 4LL * kArtworkDpi);
    };
    const auto down = [&](int units) {
        return Rounded(13LL * units * Usable(dpi), 8LL * kArtworkDpi);
    };
    const int left = across(x);
    const int top = down(y);
    // Right and bottom add a separately rounded width and height to the rounded corner.
    return {left, top, left + across(width), top + down(height)};
}

PixelRect ScaleRect(const PixelRect& rect, int fromDpi, int toDpi) {
    const auto scale = [&](int value) {
        return Rounded(static_cast<long long>(value) * Usable(toDpi), Usable(fromDpi));
    };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}

}  // namespace kelvex
