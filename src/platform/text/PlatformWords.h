#pragma once

// The words that differ between the Windows build and the Linux build, side by side: where
// the files of /T go is "the trash" on a Linux desktop and "the Recycle Bin" in Explorer;
// the folder menu is Explorer's registry verb there and the file managers' entries here.
// Every text that names them takes the words from here.

namespace kelvex {

enum class TargetPlatform { Linux, Windows };

#ifdef _WIN32
inline constexpr TargetPlatform kTargetPlatform = TargetPlatform::Windows;
#else
inline constexpr TargetPlatform kTargetPlatform = TargetPlatform::Linux;
#endif

struct PlatformWords {
    const char* trash;           // "N files went to the trash."
    const char* moveButton;      // the preview's confirm button
    const char* trashCheckBox;   // the settings dialog's safety setting
    const char* noTrash;         // why a file stayed: its place has no trash
    const char* trashRefused;    // why a file stayed: the trash would not take it
    const char* trashElsewhere;  // why a file stayed: no move reaches the trash from its mount
    const char* nameNotTaken;    // why a file stayed: a name the trash cannot give back
    const char* pathTooLong;     // why a file stayed: a path longer than the trash takes
    const char* folderNotTaken;  // why a file stayed: its folder's path reads as another
    const char* toTrashSwitch;   // what /T does, in the usage texts
    const char* trashFolder;     // a folder no run enters: "skip X  (a trash folder)"
    // The folder-menu entry: the settings dialog's group and check box, the messages of
    // adding and removing it.
    const char* shellEntryGroup;
    const char* shellEntryCheckBox;
    const char* shellEntryAdded;
    const char* shellEntryRemoved;
    bool windowsHelp;  // --help prints the usage text Windows users know, c:\ paths
};

inline constexpr PlatformWords kWindowsWords{
    .trash = "the Recycle Bin",
    .moveButton = "Move to Recycle Bin",
    .trashCheckBox = "Move files to the Recycle Bin instead of deleting them",
    .noTrash = "no Recycle Bin on its drive",
    .trashRefused = "the Recycle Bin refused it",
    .trashElsewhere = "the Recycle Bin is on another volume; the file stays where it is",
    .nameNotTaken = "a name ending in a dot or blank, which the Recycle Bin cannot take",
    .pathTooLong = "a path too long for the Recycle Bin",
    .folderNotTaken = "its folder's name cannot be passed to the Recycle Bin",
    .toTrashSwitch = "Move to the Recycle Bin instead of deleting",
    .trashFolder = "Recycle Bin folder",
    .shellEntryGroup = "Add Kelvex to explorer right-mousebutton menu (for your user)",
    .shellEntryCheckBox = "Add/remove registry keys",
    .shellEntryAdded =
        "Function successfully added. Right-click on a directory in the explorer to "
        "Purge the specific dir to 1 version.",
    .shellEntryRemoved = "Registry keys successfully removed.",
    .windowsHelp = true,
};

inline constexpr PlatformWords kLinuxWords{
    .trash = "the trash",
    .moveButton = "Move to trash",
    .trashCheckBox = "Move files to the trash instead of deleting them",
    .noTrash = "no trash on its file system",
    .trashRefused = "trash refused: a link, not a folder, or not yours",
    .trashElsewhere = "the trash is on another mount; the file stays where it is",
    .nameNotTaken = "a name ending in a dot or blank, which the trash cannot give back",
    .pathTooLong = "a path too long for the trash",
    .folderNotTaken = "its folder's name cannot be passed to the trash",
    .toTrashSwitch = "Move to the trash instead of deleting",
    .trashFolder = "trash folder",
    // Per-user entries in the folder menus of Dolphin, Nautilus and Nemo.
    .shellEntryGroup = "Add Kelvex to the file manager's folder menu",
    .shellEntryCheckBox = "Add/remove menu entry",
    .shellEntryAdded =
        "Menu entry added. Right-click a folder in Dolphin, Nautilus or Nemo to purge "
        "it to 1 version.",
    .shellEntryRemoved = "Menu entry removed.",
    .windowsHelp = false,
};

inline constexpr const PlatformWords& kWords =
    kTargetPlatform == TargetPlatform::Windows ? kWindowsWords : kLinuxWords;

}  // namespace kelvex
