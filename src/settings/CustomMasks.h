#pragma once

#include <string>
#include <vector>

#include "settings/CConfigFile.h"

namespace kelvex {

// The key of the user's mask number `index` in section "custom": "mask0", "mask1", …
std::string CustomMaskKey(int index);

// The user's own file masks in order: "mask0" up to the stored "count", an absent key giving
// an empty mask. The list ends after the last stored mask key: a damaged count (up to two
// thousand million) adds nothing but empty masks, which match no file.
std::vector<std::string> StoredCustomMasks(const CConfigFile& config);

}  // namespace kelvex
