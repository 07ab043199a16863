/*
 * Builds the "mask<n>" keys and reads the user's masks. The count of masks is capped by the
 * highest well-formed mask key actually stored, so a damaged count cannot stretch the list past
 * the last real mask.
 */
#include "settings/CustomMasks.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "settings/SettingValues.h"

namespace kelvex {
namespace {

// The masks follow their count in its section.
constexpr std::string_view kCustomSection = SettingOf(Setting::CustomMaskCount).section;
constexpr std::string_view kMaskKeyPrefix = "mask";

// The index n of a key written as CustomMaskKey(n), or -1 for any other key.
int MaskKeyIndex(std::string_view key) {
    if (!key.starts_with(kMaskKeyPrefix)) return -1;
    const std::string_view digits = key.substr(kMaskKeyPrefix.size());
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // A trailing non-digit or a negative number rejects the key.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return -1;
    // The round trip rejects spellings that parse to a number but are not written that way.
    // "mask01" parses as 1, yet CustomMaskKey(1) is "mask1", so the key gives -1.
    return CustomMaskKey(index) == key ? index : -1;
}

}  // namespace

std::string CustomMaskKey(int index) { return std::string(kMaskKeyPrefix) + std::to_string(index); }

std::vector<std::string> StoredCustomMasks(const CConfigFile& config) {
    // Staying at -1 (no mask key at all) caps the count at 0.
    int lastStored = -1;
    for (const ConfigEntry& entry : config.Entries()) {
        if (entry.section == kCustomSection) {
            lastStored = std::max(lastStored, MaskKeyIndex(entry.key));
        }
    }
    // A stored count of 2000000000 with only mask0 and mask3 present gives 4 masks, mask1 and
    // mask2 empty. An absent count reads -1, and any count below 1 gives no masks.
    const int count = std::min(ReadSettingNumber(config, Setting::CustomMaskCount), lastStored + 1);
    std::vector<std::string> masks;
    for (int index = 0; index < count; ++index) {
        masks.push_back(config.GetString(kCustomSection, CustomMaskKey(index)));
    }
    return masks;
}

}  // namespace kelvex
