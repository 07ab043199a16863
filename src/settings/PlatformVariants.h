#pragma once

// What the Windows build and the Linux build say or assume differently, side by side, so
// that one cannot change without the other in view. Everything else is the same on both.

#include <string>

namespace kelvex {

enum class TargetPlatform { Linux, Windows };

#ifdef _WIN32
inline constexpr TargetPlatform kTargetPlatform = TargetPlatform::Windows;
#else
inline constexpr TargetPlatform kTargetPlatform = TargetPlatform::Linux;
#endif

// The words of the folder context-menu entry: the settings dialog's group and check box and
// the messages of adding and removing the entry.
struct ShellEntryTexts {
    const char* groupTitle;
    const char* checkBoxText;
    const char* addedText;
    const char* removedText;
};

// Windows has the Explorer's registry verb, which only administrators may change.
inline constexpr ShellEntryTexts kWindowsShellEntryTexts{
    .groupTitle = "Add Kelvex to explorer right-mousebutton menu (for your user)",
    .checkBoxText = "Add/remove registry keys",
    .addedText =
        "Function successfully added. Right-click on a directory in the explorer to "
        "Purge the specific dir to 1 version.",
    .removedText = "Registry keys successfully removed.",
};

// Linux has per-user entries in the folder menus of Dolphin, Nautilus and Nemo.
inline constexpr ShellEntryTexts kLinuxShellEntryTexts{
    .groupTitle = "Add Kelvex to the file manager's folder menu",
    .checkBoxText = "Add/remove menu entry",
    .addedText =
        "Menu entry added. Right-click a folder in Dolphin, Nautilus or Nemo to purge "
        "it to 1 version.",
    .removedText = "Menu entry removed.",
};

inline constexpr const ShellEntryTexts& kShellEntryTexts =
    kTargetPlatform == TargetPlatform::Windows ? kWindowsShellEntryTexts : kLinuxShellEntryTexts;

// The working directory that a new settings file names: on Windows "c:\PurgeDirectory", a
// name only; on Linux, where that cannot exist, the user's home folder (empty when HOME is
// not set).
std::string DefaultWorkingDirectory(TargetPlatform platform = kTargetPlatform);

}  // namespace kelvex
