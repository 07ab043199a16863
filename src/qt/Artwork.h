#pragma once

// The program's pictures (their ids are in dialogs/Pictures.h), compiled in from
// res/kelvex.qrc and named by their ids (":/res/<id>.png"). The generator in tools/artwork
// draws them.

#include <QIcon>
#include <QPixmap>
#include <QRgb>
#include <QString>

#include "dialogs/Pictures.h"

namespace kelvex {

// White is transparent in the folder-picker image strip.
inline constexpr QRgb kFolderImagesTransparentColor = 0xffffffff;
// Pixels of this colour in a button face are transparent.
inline constexpr QRgb kFaceTransparentColor = 0xff00ff00;

// The light blue-grey of panels and static texts, RGB(210,219,229).
inline constexpr QRgb kPanelColor = 0xffd2dbe5;

// The resource path of a bitmap: ":/res/<id>.png".
QString BitmapPath(int id);

// The bitmap with this id; a null pixmap when there is none.
QPixmap LoadBitmap(int id);

// The icon with this id in every size the program carries; an empty icon when there is none.
QIcon LoadIcon(int id);

}  // namespace kelvex
