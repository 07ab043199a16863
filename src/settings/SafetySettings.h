#pragma once

#include "settings/CConfigFile.h"
#include "settings/SettingsTable.h"

namespace kelvex {

// The two settings of the safety net, Setting::Preview and Setting::Trash, each a switch
// "1"/"0" under the section "safety". Both are off unless the file says "1": a file without
// the section (every file written before these settings existed, and the default file) keeps
// the plain behaviour.

// Purge and Delete first show what they would remove, and remove it only when confirmed.
bool ShowsPreview(const CConfigFile& config);
// Purge and Delete move what they remove to the trash.
bool MovesToTrash(const CConfigFile& config);

// How WriteSafetySettings left the file.
// Kept: the store keeps its file as it is (CConfigFile::KeepFileAsItIs), which the user was
// told when the settings started up.
enum class SafetyWrite { Unchanged, Written, Failed, Kept };

// Puts the two safety settings of `shown` into its file where the file says otherwise,
// leaving every other byte of the file as it is: a safety net turned on and accepted must
// still hold at the next start, while the other settings reach the file only when saved.
// Nothing is written when the file agrees already, or when `shown` has no path (settings kept
// in memory only). Kept, with nothing written, when the store keeps its file as it is. Failed
// when the file is read-only, or could not be read or replaced; it is then as it was.
SafetyWrite WriteSafetySettings(const CConfigFile& shown);

}  // namespace kelvex
