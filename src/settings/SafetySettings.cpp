/*
 * Reads the preview and trash switches, and writes to disk only those that differ between the
 * shown store and a fresh load of its file. The write goes through the line editor, so other
 * settings keep their on-disk bytes.
 */
#include "settings/SafetySettings.h"

#include <string>
#include <vector>

#include "settings/SettingValues.h"
#include "settings/SettingsFileEdit.h"

namespace kelvex {

bool ShowsPreview(const CConfigFile& config) { return IsSwitchedOn(config, Setting::Preview); }

bool MovesToTrash(const CConfigFile& config) { return IsSwitchedOn(config, Setting::Trash); }

SafetyWrite WriteSafetySettings(const CConfigFile& shown) {
    if (shown.Path().empty()) return SafetyWrite::Unchanged;
    // A fresh store on the same path compares against the disk, not against the shown store's
    // unsaved values.
    CConfigFile file = CConfigFile::AtPath(shown.Path());
    const bool read = file.Load();
    std::vector<ConfigEntry> changes;
    for (const Setting setting : {Setting::Preview, Setting::Trash}) {
        const bool on = IsSwitchedOn(shown, setting);
        // After a failed load both switches read off here, so a switch that is off in `shown`
        // counts as agreeing.
        if (on == IsSwitchedOn(file, setting)) continue;
        const SettingEntry& entry = SettingOf(setting);
        changes.push_back({entry.section, entry.key, std::string(SwitchText(setting, on))});
    }
    if (changes.empty()) return SafetyWrite::Unchanged;
    // This is checked only once a change exists, so Kept means something would have been written.
    if (shown.KeepsFileAsItIs()) return SafetyWrite::Kept;
    // Without a file the next start writes the defaults: a file of two keys would not hold.
    if (!read) return SafetyWrite::Failed;
    return SetSettingsInFile(shown.Path(), changes, shown.InjectedWriteFault())
               ? SafetyWrite::Written
               : SafetyWrite::Failed;
}

}  // namespace kelvex
