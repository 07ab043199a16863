#include "settings/SettingsSummary.h"

#include "settings/SafetySettings.h"

namespace kelvex {

std::string SettingsSummaryText(const CConfigFile& config) {
    std::string text = "General settings\r\n . Working Directory: ' ";
    text += config.GetString("general", "path");
    text += "'";
    text += config.GetString("recursion", "enabled") == "1" ? " with subdirectories"
                                                            : " without subdirectories";

    text += "\r\n\r\nPurge settings\r\n . Versions to keep:\t";
    text += config.GetString("purge", "versions");  // as stored, not as a number

    // The days line tests the text, the renaming line the number: "00" shows a days line
    // and still allows the renaming line.
    const std::string days = config.GetString("purge", "days");
    if (days != "0") {
        text += "\r\n . Days to keep:\t\t";
        text += days;
    } else {
        text += "\r\n . Skipping days-to-keep check";
    }

    if (config.GetInt("purge", "versions") == 1 && config.GetInt("purge", "days") == 0 &&
        config.GetString("purge", "rename") == "1") {
        const std::string renameValue = config.GetString("purge", "rename_value");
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
    if (trash) text += "\r\n . Moving files to the trash instead of deleting them";
    return text;
}

}  // namespace kelvex
