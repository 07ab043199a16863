#pragma once

#include <string>

namespace kelvex {

// One stored setting: the value of `key` in `section`. All three are byte strings.
struct ConfigEntry {
    std::string section;
    std::string key;
    std::string value;

    bool operator==(const ConfigEntry&) const = default;
};

}  // namespace kelvex
