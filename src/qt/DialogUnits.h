#pragma once

// Dialog units to pixels. The program lays its dialogs out with fixed dialog base units of
// 6 x 13 pixels (an average character of the dialog font), so that every dialog has the same
// pixel size on every desktop and matches the pixel sizes of its artwork:
//   x px = DLU * 6 / 4,   y px = DLU * 13 / 8,   rounded half away from zero.
// Each of x, y, width and height is converted on its own, as the dialog manager does.

#include <QRect>
#include <QSize>

#include "dialogs/DialogTemplate.h"

namespace kelvex {

inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;

int DluToPixelsX(int dlu);
int DluToPixelsY(int dlu);

// The pixel rectangle of a control (relative to its dialog's client area).
QRect DluToPixels(const DluRect& rect);

// The client size of a dialog in pixels.
QSize DialogClientSize(const DialogTemplate& dialog);

}  // namespace kelvex
