#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/CConfigFile.h"
#include "settings/ConfigEntry.h"
#include "settings/SettingsStartup.h"
#include "support/TempTree.h"

namespace kelvex::testing {

// Writes the settings file of the account whose profile folder is `profile`, in the current
// format: the defaults (or only the version when `defaults` is false) with `changes` applied.
// Its working directory "c:\PurgeDirectory" names no directory on a Linux machine.
inline void WriteSettingsFile(const TempTree& profile, const std::vector<ConfigEntry>& changes,
                              bool defaults) {
    profile.Folder(".morvik");
    CConfigFile config = CConfigFile::AtPath(profile.Path(".morvik/kelvex.conf"));
    if (defaults) {
        ResetToDefaults(config);
    } else {
        config.SetValue("general", "version", std::string(kSettingsVersion));
    }
    config.SetValue("general", "path", "c:\\PurgeDirectory");
    for (const ConfigEntry& change : changes) {
        config.SetValue(change.section, change.key, change.value);
    }
    ASSERT_TRUE(config.Save());
}

}  // namespace kelvex::testing
