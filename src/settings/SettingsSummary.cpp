#include "settings/SettingsSummary.h"

#include "platform/text/PlatformWords.h"
#include "settings/SafetySettings.h"
#include "settings/SettingValues.h"

namespace kelvex {

std::string SettingsSummaryText(const CConfigFile& config) {
    std::string text = "General settings\r\n . Working Directory: ' ";
    text += ReadSetting(config, Setting::WorkingDirectory);
    text += "'";
    text += IsSwitchedOn(config, Setting::Recursion) ? " with subdirectories"
                                                     : " without subdirectories";

    text += "\r\n\r\nPurge settings\r\n . Versions to keep:\t";
    text += ReadSetting(config, Setting::Versions);  // as stored, not as a number

    // The days line tests the text, the renaming line the number: "00" shows a days line
    // and still allows the renaming line.
    const std::string days = ReadSetting(config, Setting::Days);
    if (days != "0") {
        text += "\r\n . Days to keep:\t\t";
        text += days;
    } else {
        text += "\r\n . Skipping days-to-keep check";
    }

    if (ReadSettingNumber(config, Setting::Versions) == 1 &&
        ReadSettingNumber(config, Setting::Days) == 0 && IsSwitchedOn(config, Setting::Rename)) {
        const std::string renameValue = ReadSetting(config, Setting::RenameValue);
        if (!renameValue.empty()) {
            text += "\r\n . Renaming last version to .";
            text += renameValue;
        } else {
            text += "\r\n . Removing the dot number extension";
        }
    }

    // The safety net shows only when it is on: the summary of a file without it is unchanged.
    const bool preview = ShowsPreview(config);
    const bool trash = MovesToTrash(config);
    if (preview || trash) text += "\r\n\r\nSafety settings";
    if (preview) text += "\r\n . Showing the files before removing them";
    if (trash) {
        text += "\r\n . Moving files to " + std::string(kWords.trash) + " instead of deleting them";
    }
    return text;
}

}  // namespace kelvex
