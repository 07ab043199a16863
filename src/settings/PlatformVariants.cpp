/*
 * Windows gets a fixed folder name; other platforms get the home folder, or empty.
 */
#include "settings/PlatformVariants.h"

#include "platform/process/ProfileFolder.h"

namespace kelvex {

std::string DefaultWorkingDirectory(TargetPlatform platform) {
    if (platform == TargetPlatform::Windows) return "c:\\PurgeDirectory";
    return HomeFolder().value_or(std::string());
}

}  // namespace kelvex
