#pragma once

// The words that differ between the Windows build and the Linux build, side by side: where
// the files of /T go is "the trash" on a Linux desktop and "the Recycle Bin" in Explorer.
// Every text that names it takes the word from here.

namespace kelvex {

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
    bool windowsHelp;            // --help prints the usage text Windows users know, c:\ paths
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
    .windowsHelp = false,
};

#ifdef _WIN32
inline constexpr const PlatformWords& kWords = kWindowsWords;
#else
inline constexpr const PlatformWords& kWords = kLinuxWords;
#endif

}  // namespace kelvex
