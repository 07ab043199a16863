/*
 * Converts dialog units to pixels with the fixed base units. Each coordinate and size is rounded
 * on its own, both for control rectangles and for dialog client sizes.
 */
#include "DialogUnits.h"

#include <cstdint>

namespace kelvex {
namespace {

// value * numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator) {
    // The product is taken in 64 bits, so a large value times the base unit cannot overflow int.
    // Rounding works on the magnitude: DluToPixelsX(5) = (30 + 2) / 4 = 8, and DluToPixelsX(-5) =
    // -8.
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / denominator;
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

}  // namespace

int DluToPixelsX(int dlu) { return ScaleRounded(dlu, kDialogBaseUnitX, 4); }

int DluToPixelsY(int dlu) { return ScaleRounded(dlu, kDialogBaseUnitY, 8); }

QRect DluToPixels(const DluRect& rect) {
    return QRect(DluToPixelsX(rect.x), DluToPixelsY(rect.y), DluToPixelsX(rect.width),
                 DluToPixelsY(rect.height));
}

QSize DialogClientSize(const DialogTemplate& dialog) {
    return QSize(DluToPixelsX(dialog.rect.width), DluToPixelsY(dialog.rect.height));
}

}  // namespace kelvex
