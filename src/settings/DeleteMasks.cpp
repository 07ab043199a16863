#include "settings/DeleteMasks.h"

#include <span>

#include "settings/CustomMasks.h"
#include "settings/SettingValues.h"

namespace kelvex {
std::vector<std::string> DeleteMasks(const CConfigFile& config) {
    std::vector<std::string> masks;
    for (const SideFileExtension& extension : kSideFileExtensions) {
        if (!IsSwitchedOn(config, extension.setting)) continue;
        const auto fixed = std::span(extension.masks).first(extension.maskCount);
        masks.insert(masks.end(), fixed.begin(), fixed.end());
    }
    const std::vector<std::string> custom = StoredCustomMasks(config);
    masks.insert(masks.end(), custom.begin(), custom.end());
    return masks;
}

}  // namespace kelvex
