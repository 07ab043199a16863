#pragma once

#include <string>

#include "settings/CConfigFile.h"

namespace kelvex {

// The "Current settings" text of the main dialog: the working directory, recursion and the
// purge settings, then the summary line of every switch of the settings table that is on (the
// safety settings); lines separated by CR LF, no line break at the end. The delete and custom
// settings never appear.
std::string SettingsSummaryText(const CConfigFile& config);

}  // namespace kelvex
