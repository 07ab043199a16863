#include "settings/SafetySettings.h"

namespace kelvex {

bool ShowsPreview(const CConfigFile& config) {
    return config.GetString(kSafetySection, kPreviewKey) == "1";
}

bool MovesToTrash(const CConfigFile& config) {
    return config.GetString(kSafetySection, kTrashKey) == "1";
}

}  // namespace kelvex
