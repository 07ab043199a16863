#pragma once

// The program's pictures, compiled in from res/kelvex.qrc and named by their ids
// (":/res/<id>.png"). The generator in tools/artwork draws them.

#include <QIcon>
#include <QPixmap>
#include <QRgb>
#include <QString>

namespace kelvex {

// Folder-picker image strip: fifteen 17 x 16 images side by side, white is transparent.
inline constexpr int kFolderImagesBitmap = 134;
inline constexpr int kFolderImageWidth = 17;
inline constexpr QRgb kFolderImagesTransparentColor = 0xffffffff;
// Splash picture, 400 x 300.
inline constexpr int kSplashBitmap = 154;
// Main window background, 602 x 442.
inline constexpr int kBackgroundBitmap = 250;
// Faces of the main window's picture buttons: normal and hot (under the mouse or pressed).
inline constexpr int kAboutNormalBitmap = 224;
inline constexpr int kAboutHotBitmap = 243;
inline constexpr int kHelpNormalBitmap = 225;
inline constexpr int kHelpHotBitmap = 247;
inline constexpr int kWebsiteNormalBitmap = 226;
inline constexpr int kWebsiteHotBitmap = 249;
inline constexpr int kExitNormalBitmap = 244;
inline constexpr int kExitHotBitmap = 245;
inline constexpr int kBrowseNormalBitmap = 251;
inline constexpr int kBrowseHotBitmap = 252;
// Pixels of this colour in a button face are transparent.
inline constexpr QRgb kFaceTransparentColor = 0xff00ff00;
// The application icon.
inline constexpr int kApplicationIcon = 240;

// The light blue-grey of panels and static texts, RGB(210,219,229).
inline constexpr QRgb kPanelColor = 0xffd2dbe5;

// The resource path of a bitmap: ":/res/<id>.png".
QString BitmapPath(int id);

// The bitmap with this id; a null pixmap when there is none.
QPixmap LoadBitmap(int id);

// The icon with this id in every size the program carries; an empty icon when there is none.
QIcon LoadIcon(int id);

}  // namespace kelvex
