#pragma once

#include <windows.h>

#include "dialogs/Palette.h"

namespace kelvex {

// A colour of the program's palette as GDI takes it.
constexpr COLORREF ColorRef(palette::Rgb color) { return RGB(color.red, color.green, color.blue); }

}  // namespace kelvex
