#pragma once

// The program's pictures by their ids (res/<id>.png, and the Windows resources of the same
// ids), and which button of the main window shows which. Each window system loads and draws
// them in its own way.

#include <array>

#include "dialogs/MainDialogIds.h"

namespace kelvex {

// Folder-picker image strip: fifteen 17 x 16 images side by side, white is transparent.
inline constexpr int kFolderImagesBitmap = 134;
inline constexpr int kFolderImageWidth = 17;
// Splash picture, 400 x 300.
inline constexpr int kSplashBitmap = 154;
// Main window background, 602 x 442.
inline constexpr int kBackgroundBitmap = 250;
// Faces of the main window's picture buttons: normal, and hot (under the mouse or pressed).
// Pure green, RGB(0, 255, 0), is transparent in every face.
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
// The application icon.
inline constexpr int kApplicationIcon = 240;

struct PictureButton {
    int id;
    int hotBitmap;
    int normalBitmap;
};

// The main window's buttons drawn as two pictures over its background, in the order they are
// set up.
inline constexpr std::array kMainPictureButtons{
    PictureButton{MainDialogIds::kAboutId, kAboutHotBitmap, kAboutNormalBitmap},
    PictureButton{MainDialogIds::kHelpId, kHelpHotBitmap, kHelpNormalBitmap},
    PictureButton{MainDialogIds::kExitId, kExitHotBitmap, kExitNormalBitmap},
    PictureButton{MainDialogIds::kWebsiteId, kWebsiteHotBitmap, kWebsiteNormalBitmap},
    PictureButton{MainDialogIds::kBrowseId, kBrowseHotBitmap, kBrowseNormalBitmap},
};

// The main window's captioned buttons, drawn in the program's colours.
inline constexpr std::array kMainTextButtons{
    MainDialogIds::kPurgeId, MainDialogIds::kChangeSettingsId, MainDialogIds::kDeleteId};

}  // namespace kelvex
