#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Directories.h"

namespace kelvex {

// The settings file of the window mode and the folder in the profile that holds it.
inline constexpr std::string_view kSettingsFileName = "kelvex.conf";
inline constexpr std::string_view kSettingsFolderName = ".morvik";

// Where the settings file `fileName` lives: "<profile>/.morvik/<fileName>", the folder and
// its missing parents made on the way. The bare `fileName` (the current directory) when
// there is no profile folder or the settings folder is not a real directory the user may
// write. Nothing is reported either way.
std::string LocateSettingsFile(std::string fileName);

// The same with the profile folder and the folder test given, for tests.
std::string LocateSettingsFile(std::string fileName, const std::optional<std::string>& profile,
                               const DirectoryProbe& isUsable);

}  // namespace kelvex
