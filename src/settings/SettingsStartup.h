#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageSink.h"
#include "settings/CConfigFile.h"

namespace kelvex {

// The format version a settings file must carry in "general"/"version".
inline constexpr std::string_view kSettingsVersion = "0803";

// Shown, captioned with the application name, when the file fails the version test.
inline constexpr std::string_view kIncompatibleSettingsText =
    "Old or incompatible inifile format.\nA default inifile will be created.";

struct SettingDefault {
    std::string_view section;
    std::string_view key;
    std::string value;
};

// Every setting with its default, in the order a default file lists them. The working
// directory is this platform's DefaultWorkingDirectory().
std::vector<SettingDefault> DefaultSettings();

// Empties the store and fills it with DefaultSettings(); nothing is written.
void ResetToDefaults(CConfigFile& config);

// The window mode's first use of its store: loads the file; when its version is not
// exactly kSettingsVersion (also for a missing or empty file) shows the incompatibility
// message (application name as caption, no icon, no owner window), resets the store to the
// defaults and saves it. A file that passes keeps its entries as they are, missing keys
// included. True when the loaded file passed the version test.
bool StartUpSettings(CConfigFile& config, IMessageSink& messages);

// The window mode's store for the settings file `fileName` in the user's settings folder,
// started up by StartUpSettings. When that folder cannot hold the file, the reason is shown
// instead (application name as caption, exclamation icon, no owner window) and the store
// holds the defaults with an empty path: nothing is read, and nothing written anywhere.
CConfigFile StartUpSettingsFile(std::string fileName, IMessageSink& messages);

}  // namespace kelvex
