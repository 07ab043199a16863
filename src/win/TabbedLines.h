#pragma once

#include <windows.h>

#include <string_view>

namespace kelvex {

// A text of lines in columns, drawn as the usage dialog shows it: a line per "\n" (a "\r" is
// no line break of its own), tabs stopping every `tabPixels`, no line wrapped.

// The room the text takes in the font selected into `context`.
SIZE TabbedLinesExtent(HDC context, std::wstring_view text, int tabPixels);

// Draws the text from the top-left corner of `area`, in the selected font and text colour.
void DrawTabbedLines(HDC context, const RECT& area, std::wstring_view text, int tabPixels);

}  // namespace kelvex
