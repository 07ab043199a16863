/*
 * Brings the store to a usable state at start. It loads, checks the version, resets to defaults on
 * a mismatch, leaves a read-only file untouched, and moves an incompatible file aside before
 * writing defaults over it. Each outcome is reported through the message sink. StartUpSettingsFile
 * first finds the location and falls back to defaults kept in memory only.
 */
#include "settings/SettingsStartup.h"

#include <utility>

#include "platform/files/WriteAccess.h"
#include "platform/process/ApplicationName.h"
#include "settings/OldSettingsFile.h"
#include "settings/SettingValues.h"
#include "settings/SettingsLocation.h"

namespace kelvex {

std::vector<SettingDefault> DefaultSettings() {
    std::vector<SettingDefault> defaults;
    for (const SettingEntry& entry : kSettingsTable) {
        // Only table entries marked for a new file get a default here.
        if (entry.inNewFile)
            defaults.push_back({entry.section, entry.key, DefaultText(entry.setting)});
    }
    return defaults;
}

void ResetToDefaults(CConfigFile& config) {
    // Clearing first keeps keys of an old, incompatible file from surviving beside the defaults.
    config.Clear();
    for (const SettingDefault& setting : DefaultSettings()) {
        config.SetValue(std::string(setting.section), std::string(setting.key), setting.value);
    }
}

namespace {

// The main window does not exist yet, so the boxes have no owner.
void Say(IMessageSink& messages, std::string_view text, MessageIcon icon,
         const std::string& path = {}) {
    std::string shown(text);
    // Only the first "%s" is replaced, by the path or an empty string.
    if (const std::size_t at = shown.find("%s"); at != std::string::npos) {
        shown.replace(at, 2, path);
    }
    messages.ShowMessage(MessageRequest{ApplicationName(), std::move(shown), icon, nullptr});
}

}  // namespace

bool StartUpSettings(CConfigFile& config, IMessageSink& messages) {
    // Load's result is not needed: a failed read leaves no version, so the version test fails.
    config.Load();  // a missing file shows as a failed version test
    const bool passed = ReadSetting(config, Setting::Version) == kSettingsVersion;
    // The reset comes before the read-only test, so a read-only file that fails the test still
    // runs on defaults in memory.
    if (!passed) ResetToDefaults(config);
    // "A default inifile will be created" is said only where one is made.
    if (WriteAccessOf(config.Path()) == WriteAccess::ReadOnly) {
        config.KeepFileAsItIs();
        Say(messages, passed ? kReadOnlySettingsText : kUnreadableReadOnlySettingsText,
            MessageIcon::Exclamation, config.Path());
        // A read-only file is never written; a file that passed is used as read.
        return passed;
    }
    if (passed) return true;

    // Reached only after a failed test on a writable path. A missing or empty file gives
    // NothingToKeep and the defaults are saved with no "kept" message.
    const SetAside old = SetAsideAsOld(config.Path());
    if (old.outcome == SetAside::Outcome::NotKept) {
        // The file could not be moved, so the store must never write defaults over it.
        config.KeepFileAsItIs();
        Say(messages, kOldSettingsNotKeptText, MessageIcon::Exclamation, config.Path());
        return false;
    }
    Say(messages, kIncompatibleSettingsText, MessageIcon::None);
    if (old.outcome == SetAside::Outcome::Kept) {
        Say(messages, kOldSettingsKeptText, MessageIcon::Information, old.path);
    }
    config.Save();  // on failure the next start finds no valid file and says so again
    // False tells the caller the version test failed and defaults are in use.
    return false;
}

CConfigFile StartUpSettingsFile(std::string fileName, IMessageSink& messages) {
    const SettingsFileLocation location = LocateSettingsFile(std::move(fileName));
    CConfigFile config = CConfigFile::AtPath(location.path);
    // Without a path, Load and Save fail, so these defaults live in memory only.
    if (location.path.empty()) {
        messages.ShowMessage(
            MessageRequest{ApplicationName(), location.refusal, MessageIcon::Exclamation, nullptr});
        ResetToDefaults(config);
    } else {
        // The result is not needed here: the store is returned either way.
        StartUpSettings(config, messages);
    }
    return config;
}

}  // namespace kelvex
