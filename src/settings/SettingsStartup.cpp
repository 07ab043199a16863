#include "settings/SettingsStartup.h"

#include <utility>

#include "platform/ApplicationName.h"
#include "settings/PlatformVariants.h"
#include "settings/SettingsLocation.h"

namespace kelvex {

std::vector<SettingDefault> DefaultSettings() {
    return {
        {"general", "version", std::string(kSettingsVersion)},
        {"general", "path", DefaultWorkingDirectory()},
        {"recursion", "enabled", "0"},
        {"purge", "versions", "10"},
        {"purge", "rename", "0"},
        {"purge", "rename_value", "1"},
        {"purge", "days", "0"},
        {"delete", "bom", "no"},
        {"delete", "inf", "no"},
        {"delete", "txt", "no"},
        {"delete", "m_p", "no"},
        {"delete", "log", "no"},
        {"delete", "ptd", "no"},
        {"delete", "idx", "no"},
        {"delete", "pls", "no"},
        {"delete", "crc", "no"},
        {"delete", "out", "no"},
        {"custom", "count", "0"},
    };
}

void ResetToDefaults(CConfigFile& config) {
    config.Clear();
    for (const SettingDefault& setting : DefaultSettings()) {
        config.SetValue(std::string(setting.section), std::string(setting.key), setting.value);
    }
}

bool StartUpSettings(CConfigFile& config, IMessageSink& messages) {
    config.Load();  // a missing file shows as a failed version test
    if (config.GetString("general", "version") == kSettingsVersion) return true;

    // The main window does not exist yet, so the box has no owner.
    messages.ShowMessage(MessageRequest{ApplicationName(), std::string(kIncompatibleSettingsText),
                                        MessageIcon::None, nullptr});
    ResetToDefaults(config);
    config.Save();  // on failure the next start finds no valid file and says so again
    return false;
}

CConfigFile StartUpSettingsFile(std::string fileName, IMessageSink& messages) {
    const SettingsFileLocation location = LocateSettingsFile(std::move(fileName));
    CConfigFile config = CConfigFile::AtPath(location.path);
    if (location.path.empty()) {
        messages.ShowMessage(
            MessageRequest{ApplicationName(), location.refusal, MessageIcon::Exclamation, nullptr});
        ResetToDefaults(config);
    } else {
        StartUpSettings(config, messages);
    }
    return config;
}

}  // namespace kelvex
