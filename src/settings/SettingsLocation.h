#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/DirectoryState.h"

namespace kelvex {

// The settings file of the window mode and the folder in the profile that holds it.
inline constexpr std::string_view kSettingsFileName = "kelvex.conf";
inline constexpr std::string_view kSettingsFolderName = ".morvik";

// Where the settings file lives, or why it has no place.
struct SettingsFileLocation {
    std::string path;     // empty when the settings cannot be kept in a file
    std::string refusal;  // the reason, for the user; empty with a path
};

// Where the settings file `fileName` lives: "<profile>/.morvik/<fileName>", the folder and
// its missing parents made on the way. Any real directory will do, whatever attributes it
// carries. Without a profile folder, or when the settings folder is a link, no folder, or
// cannot be made or written, there is no path and the refusal says why: the settings are
// never put anywhere else (the current directory may be any folder).
SettingsFileLocation LocateSettingsFile(std::string fileName);

// The same with the profile folder and the folder test given, for tests.
SettingsFileLocation LocateSettingsFile(std::string fileName,
                                        const std::optional<std::string>& profile,
                                        const DirectoryStateProbe& probe);

}  // namespace kelvex
