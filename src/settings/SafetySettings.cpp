#include "settings/SafetySettings.h"

#include <string>
#include <vector>

#include "settings/SettingsFileEdit.h"

namespace kelvex {

bool ShowsPreview(const CConfigFile& config) {
    return config.GetString(kSafetySection, kPreviewKey) == "1";
}

bool MovesToTrash(const CConfigFile& config) {
    return config.GetString(kSafetySection, kTrashKey) == "1";
}

SafetyWrite WriteSafetySettings(const CConfigFile& shown) {
    if (shown.Path().empty()) return SafetyWrite::Unchanged;
    CConfigFile file = CConfigFile::AtPath(shown.Path());
    const bool read = file.Load();
    std::vector<ConfigEntry> changes;
    const auto compare = [&](const char* key, bool (*isOn)(const CConfigFile&)) {
        if (isOn(shown) != isOn(file))
            changes.push_back({kSafetySection, key, isOn(shown) ? "1" : "0"});
    };
    compare(kPreviewKey, ShowsPreview);
    compare(kTrashKey, MovesToTrash);
    if (changes.empty()) return SafetyWrite::Unchanged;
    if (shown.KeepsFileAsItIs()) return SafetyWrite::Kept;
    // Without a file the next start writes the defaults: a file of two keys would not hold.
    if (!read) return SafetyWrite::Failed;
    return SetSettingsInFile(shown.Path(), changes, shown.InjectedWriteFault())
               ? SafetyWrite::Written
               : SafetyWrite::Failed;
}

}  // namespace kelvex
