#include "settings/SettingsLocation.h"

#include <utility>

#include "platform/PathSeparators.h"
#include "platform/ProfileFolder.h"

namespace kelvex {

std::string LocateSettingsFile(std::string fileName) {
    return LocateSettingsFile(std::move(fileName), ProfileFolder(), IsWritableDirectory);
}

std::string LocateSettingsFile(std::string fileName, const std::optional<std::string>& profile,
                               const DirectoryProbe& isUsable) {
    if (!profile || profile->empty()) return fileName;
    std::string folder = *profile + kPathSeparator;
    folder += kSettingsFolderName;
    if (!EnsureDirectory(folder, isUsable)) return fileName;
    return folder + kPathSeparator + fileName;
}

}  // namespace kelvex
