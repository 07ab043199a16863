#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/CConfigFile.h"
#include "settings/MessageSink.h"
#include "settings/SettingsTable.h"

namespace kelvex {

// Shown, captioned with the application name, when the file fails the version test.
inline constexpr std::string_view kIncompatibleSettingsText =
    "Old or incompatible inifile format.\nA default inifile will be created.";

// Each path (%s) stands on a line of its own, so that a message box breaks no path and no
// sentence's period reads as part of a name.

// Shown once at the start, captioned with the application name, when the settings file is
// read-only (%s: its path): the program keeps it as it is.
inline constexpr std::string_view kReadOnlySettingsText =
    "The settings file\n%s\nis read-only, so the settings cannot be saved: changes last until "
    "the program ends, and the file stays as it is.";
// Shown instead of kIncompatibleSettingsText when the file fails the version test and is
// read-only (%s: its path): no default file is made, and the file stays as it is.
inline constexpr std::string_view kUnreadableReadOnlySettingsText =
    "The settings file\n%s\ncould not be read, and is read-only. It stays as it is: the "
    "settings start from the defaults and are not saved.";
// Shown after kIncompatibleSettingsText when the rejected file was set aside (%s: where).
inline constexpr std::string_view kOldSettingsKeptText =
    "The settings file that could not be read was kept as\n%s";
// Shown instead of kIncompatibleSettingsText when the rejected file could not be set aside
// (%s: its path): it stays in place, nothing overwrites it and no default file is made.
inline constexpr std::string_view kOldSettingsNotKeptText =
    "The settings file\n%s\ncould not be read, and could not be kept aside under another "
    "name. It stays as it is: the settings start from the defaults and are not saved.";

struct SettingDefault {
    std::string_view section;
    std::string_view key;
    std::string value;
};

// Every setting of a new file with its default, in the order the file lists them (the
// settings table's entries in it). The working directory is this platform's
// DefaultWorkingDirectory().
std::vector<SettingDefault> DefaultSettings();

// Empties the store and fills it with DefaultSettings(); nothing is written.
void ResetToDefaults(CConfigFile& config);

// The window mode's first use of its store: loads the file; when its version is not
// exactly kSettingsVersion (also for a missing or empty file) shows the incompatibility
// message (application name as caption, no icon, no owner window), resets the store to the
// defaults and saves it. A file that passes keeps its entries as they are, missing keys
// included. True when the loaded file passed the version test.
//
// Nothing the user wrote is lost on the way: a rejected file that holds anything is first set
// aside as "<file>.old" (SetAsideAsOld) and the user is told where (information icon); when it
// cannot be set aside, the store keeps the file as it is and the user is told (exclamation
// icon). A read-only file is kept as it is, whether it passed or not, and the user is told
// once, here (exclamation icon).
bool StartUpSettings(CConfigFile& config, IMessageSink& messages);

// The window mode's store for the settings file `fileName` in the user's settings folder,
// started up by StartUpSettings. When that folder cannot hold the file, the reason is shown
// instead (application name as caption, exclamation icon, no owner window) and the store
// holds the defaults with an empty path: nothing is read, and nothing written anywhere.
CConfigFile StartUpSettingsFile(std::string fileName, IMessageSink& messages);

}  // namespace kelvex
