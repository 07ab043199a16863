#pragma once

// The font of the dialogs' texts where the templates' own face does not exist (Linux, and
// Windows under Wine). The dialog units stay those of the templates' face (6 x 13 pixels, the
// artwork's); the texts, laid out for that narrow face, keep inside their controls in this
// face at this size.
namespace kelvex {

inline constexpr char kStandInFontFace[] = "DejaVu Sans Condensed";
inline constexpr int kStandInFontPixels = 10;

// The usage text's columns were laid out for tab stops every eight average characters of
// 5 pixels, and for a narrower face: narrowed to this percentage, the stand-in keeps to them
// without wrapping a line.
inline constexpr int kUsageTabStopPixels = 8 * 5;
inline constexpr int kUsageFontStretchPercent = 80;

}  // namespace kelvex
