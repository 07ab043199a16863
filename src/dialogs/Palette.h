#pragma once

#include <cstdint>

// The program's colours, which every window system draws alike.
namespace kelvex::palette {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The light blue-grey of panels and static texts; also a captioned button under the mouse.
inline constexpr Rgb kPanel{210, 219, 229};
// Fields and lists; also the text of a captioned button at rest or with the focus.
inline constexpr Rgb kField{255, 255, 255};
// Every text on a panel or in a field.
inline constexpr Rgb kText{0, 0, 0};
// A captioned button at rest or with the focus.
inline constexpr Rgb kButton{118, 149, 190};
// Transparent in the faces of the picture buttons (Pictures.h).
inline constexpr Rgb kFaceTransparent{0, 255, 0};
// Transparent in the folder picker's image strip.
inline constexpr Rgb kFolderImagesTransparent{255, 255, 255};

}  // namespace kelvex::palette
