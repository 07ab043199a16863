#include "settings/SettingsTable.h"

#include "settings/PlatformVariants.h"

namespace kelvex {
namespace {

// SettingOf looks an entry up by its place: the table must list the settings in their order.
constexpr bool ListedInOrder() {
    for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
        if (static_cast<std::size_t>(kSettingsTable[i].setting) != i) return false;
    }
    return true;
}
static_assert(ListedInOrder());

// Two settings under one key would overwrite each other in the file.
constexpr bool KeysAreUnique() {
    for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
        for (std::size_t j = i + 1; j < kSettingsTable.size(); ++j) {
            if (std::string_view(kSettingsTable[i].section) == kSettingsTable[j].section &&
                std::string_view(kSettingsTable[i].key) == kSettingsTable[j].key)
                return false;
        }
    }
    return true;
}
static_assert(KeysAreUnique());

}  // namespace

std::string DefaultText(Setting setting) {
    const SettingEntry& entry = SettingOf(setting);
    return entry.kind == SettingKind::Folder ? DefaultWorkingDirectory() : entry.defaultText;
}

std::string_view SwitchText(Setting setting, bool on) {
    if (SettingOf(setting).kind == SettingKind::YesNo) return on ? "yes" : "no";
    return on ? "1" : "0";
}

}  // namespace kelvex
