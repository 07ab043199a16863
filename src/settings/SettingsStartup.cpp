#include "settings/SettingsStartup.h"

#include <array>
#include <string>

#include "platform/ApplicationName.h"

namespace kelvex {
namespace {

constexpr std::array kDefaults{
    SettingDefault{"general", "version", kSettingsVersion},
    SettingDefault{"general", "path", "c:\\PurgeDirectory"},
    SettingDefault{"recursion", "enabled", "0"},
    SettingDefault{"purge", "versions", "10"},
    SettingDefault{"purge", "rename", "0"},
    SettingDefault{"purge", "rename_value", "1"},
    SettingDefault{"purge", "days", "0"},
    SettingDefault{"delete", "bom", "no"},
    SettingDefault{"delete", "inf", "no"},
    SettingDefault{"delete", "txt", "no"},
    SettingDefault{"delete", "m_p", "no"},
    SettingDefault{"delete", "log", "no"},
    SettingDefault{"delete", "ptd", "no"},
    SettingDefault{"delete", "idx", "no"},
    SettingDefault{"delete", "pls", "no"},
    SettingDefault{"delete", "crc", "no"},
    SettingDefault{"delete", "out", "no"},
    SettingDefault{"custom", "count", "0"},
};

}  // namespace

std::span<const SettingDefault> DefaultSettings() { return kDefaults; }

void ResetToDefaults(CConfigFile& config) {
    config.Clear();
    for (const SettingDefault& setting : kDefaults) {
        config.SetValue(std::string(setting.section), std::string(setting.key),
                        std::string(setting.value));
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

}  // namespace kelvex
