/*
 * Maps each Setting to its table section and key, and forwards to the store's string, number and
 * write calls.
 */
#include "settings/SettingValues.h"

#include <utility>

namespace kelvex {

std::string ReadSetting(const CConfigFile& config, Setting setting) {
    const SettingEntry& entry = SettingOf(setting);
    return config.GetString(entry.section, entry.key);
}

int ReadSettingNumber(const CConfigFile& config, Setting setting) {
    const SettingEntry& entry = SettingOf(setting);
    return config.GetInt(entry.section, entry.key);
}

bool IsSwitchedOn(const CConfigFile& config, Setting setting) {
    // Any text other than the exact "on" text, an absent pair included, reads as off.
    return ReadSetting(config, setting) == SwitchText(setting, true);
}

void WriteSetting(CConfigFile& config, Setting setting, std::string value) {
    const SettingEntry& entry = SettingOf(setting);
    config.SetValue(entry.section, entry.key, std::move(value));
}

void WriteSwitch(CConfigFile& config, Setting setting, bool on) {
    // The written text comes from SwitchText, so IsSwitchedOn reads back exactly what was written.
    WriteSetting(config, setting, std::string(SwitchText(setting, on)));
}

}  // namespace kelvex
