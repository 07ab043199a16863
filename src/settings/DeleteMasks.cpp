/*
 * Gathers the Delete masks: each switched-on side-file switch adds its fixed masks in table order,
 * then the stored custom masks follow.
 */
#include "settings/DeleteMasks.h"

#include "settings/CustomMasks.h"
#include "settings/SettingValues.h"

namespace kelvex {
std::vector<std::string> DeleteMasks(const CConfigFile& config) {
    std::vector<std::string> masks;
    for (const SettingEntry& entry : kSettingsTable) {
        if (!IsSideFileSwitch(entry.setting) || !IsSwitchedOn(config, entry.setting)) continue;
        for (const std::string_view mask : entry.sideFileMasks) {
            // Empty slots in a switch's fixed masks are skipped.
            if (!mask.empty()) masks.emplace_back(mask);
        }
    }
    const std::vector<std::string> custom = StoredCustomMasks(config);
    masks.insert(masks.end(), custom.begin(), custom.end());
    return masks;
}

}  // namespace kelvex
