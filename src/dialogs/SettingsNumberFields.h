#pragma once

#include <array>

#include "dialogs/SettingsDialogIds.h"
#include "settings/SettingsTable.h"

namespace kelvex {

// A number field of the settings dialog: the field, its arrows, and the setting it edits.
struct NumberFieldIds {
    int editId;
    int spinId;
    Setting setting;
};

inline constexpr std::array kSettingsNumberFields{
    NumberFieldIds{SettingsDialogIds::kVersionsEditId, SettingsDialogIds::kVersionsSpinId,
                   Setting::Versions},
    NumberFieldIds{SettingsDialogIds::kDaysEditId, SettingsDialogIds::kDaysSpinId, Setting::Days},
};

// How many characters the field of a number setting takes: the digits of the largest number
// its range allows (two for 99).
constexpr int NumberFieldLength(Setting setting) {
    int digits = 1;
    for (int rest = SettingOf(setting).maximum; rest >= 10; rest /= 10) ++digits;
    return digits;
}

}  // namespace kelvex
