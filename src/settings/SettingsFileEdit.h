#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/WholeFile.h"
#include "settings/ConfigEntry.h"

namespace kelvex {

// `text`, a settings file, with each of `changes` set as the store reads it back, and every
// other byte as it was: each line the store reads as that section and key gets the new value
// in place of its own; a setting that no line holds goes as "key = value" after the last
// line of its section's last block, or into a new block at the end. New lines end as the
// text's first line does (CR LF when it has none, as Save writes them). Sections, keys and
// values must read back as themselves: no line feed, no white space at either end, no "=" in
// a key.
std::string WithSettingsSet(std::string_view text, const std::vector<ConfigEntry>& changes);

// Sets `changes` that way in the existing file at `path` and replaces it atomically; a file
// that needs no change is not written. False, with the file as it was, when it is read-only,
// cannot be read or replaced, or a change would not read back as itself.
bool SetSettingsInFile(const std::string& path, const std::vector<ConfigEntry>& changes,
                       const WriteFault& fault = {});

}  // namespace kelvex
