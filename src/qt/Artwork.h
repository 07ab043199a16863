#pragma once

// The program's pictures (their ids are in dialogs/Pictures.h), compiled in from
// res/kelvex.qrc and named by their ids (":/res/<id>.png"). The generator in tools/artwork
// draws them.

#include <QIcon>
#include <QPixmap>
#include <QRgb>
#include <QString>

#include "dialogs/Palette.h"
#include "dialogs/Pictures.h"

namespace kelvex {

// A colour of the palette as the pixels of an image hold it.
constexpr QRgb RgbOf(palette::Rgb color) { return qRgb(color.red, color.green, color.blue); }

// White is transparent in the folder-picker image strip.
inline constexpr QRgb kFolderImagesTransparentColor = RgbOf(palette::kFolderImagesTransparent);
// Pixels of this colour in a button face are transparent.
inline constexpr QRgb kFaceTransparentColor = RgbOf(palette::kFaceTransparent);

// The light blue-grey of panels and static texts, which the background picture's panel has.
inline constexpr QRgb kPanelColor = RgbOf(palette::kPanel);

// The resource path of a bitmap: ":/res/<id>.png".
QString BitmapPath(int id);

// The bitmap with this id; a null pixmap when there is none.
QPixmap LoadBitmap(int id);

// The icon with this id in every size the program carries; an empty icon when there is none.
QIcon LoadIcon(int id);

}  // namespace kelvex
