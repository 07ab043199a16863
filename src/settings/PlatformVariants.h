#pragma once

#include <string>

#include "platform/text/PlatformWords.h"

namespace kelvex {

// The working directory that a new settings file names: on Windows "c:\PurgeDirectory", a
// name only; on Linux, where that cannot exist, the user's home folder (empty when HOME is
// not set).
std::string DefaultWorkingDirectory(TargetPlatform platform = kTargetPlatform);

}  // namespace kelvex
