#pragma once

#include <string>

#include "settings/CConfigFile.h"
#include "settings/SettingsTable.h"

namespace kelvex {

// A setting of the table read from or written to a store, with the table's section, key and
// encoding.

// The stored text, or "" when absent.
std::string ReadSetting(const CConfigFile& config, Setting setting);
// The stored text read like atoi, or -1 when absent.
int ReadSettingNumber(const CConfigFile& config, Setting setting);
// True when a switch holds exactly its "on" text.
bool IsSwitchedOn(const CConfigFile& config, Setting setting);

void WriteSetting(CConfigFile& config, Setting setting, std::string value);
void WriteSwitch(CConfigFile& config, Setting setting, bool on);

}  // namespace kelvex
