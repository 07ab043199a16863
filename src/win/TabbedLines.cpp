/*
 * Measures and draws text that holds several lines and tab-stopped columns. ForEachLine strips
 * carriage returns and splits the text at newlines. It hands each line and its top offset to a
 * callback, stepping by the font's tmHeight, and returns the total height. TabbedLinesExtent keeps
 * the widest line, and DrawTabbedLines outputs each line with tabs counted from the area's left
 * edge.
 */
#include "win/TabbedLines.h"

#include <algorithm>
#include <string>

namespace kelvex {
namespace {

// Calls `line(text, y)` for each line of `text`, with the height of a line of the font.
template <typename LineFunction>
int ForEachLine(HDC context, std::wstring_view text, LineFunction line) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(context, &metrics);
    std::wstring lines(text);
    std::erase(lines, L'\r');
    // Only one trailing newline is dropped: "a\n" is one line, "a\n\n" is two with the second
    // empty, and empty text still yields one empty line of height tmHeight.
    if (!lines.empty() && lines.back() == L'\n') lines.pop_back();  // ends the last line
    int y = 0;
    for (std::size_t start = 0; start <= lines.size();) {
        const std::size_t end = std::min(lines.find(L'\n', start), lines.size());
        line(std::wstring_view(lines).substr(start, end - start), y);
        y += metrics.tmHeight;
        start = end + 1;
    }
    return y;
}

}  // namespace

SIZE TabbedLinesExtent(HDC context, std::wstring_view text, int tabPixels) {
    int width = 0;
    const int height = ForEachLine(context, text, [&](std::wstring_view line, int) {
        const DWORD size = ::GetTabbedTextExtentW(context, line.data(),
                                                  static_cast<int>(line.size()), 1, &tabPixels);
        width = std::max<int>(width, LOWORD(size));
    });
    return {width, height};
}

void DrawTabbedLines(HDC context, const RECT& area, std::wstring_view text, int tabPixels) {
    ForEachLine(context, text, [&](std::wstring_view line, int y) {
        ::TabbedTextOutW(context, area.left, area.top + y, line.data(),
                         static_cast<int>(line.size()), 1, &tabPixels, area.left);
    });
}

}  // namespace kelvex
