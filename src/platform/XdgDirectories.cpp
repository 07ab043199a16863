#include "platform/XdgDirectories.h"

#include <cstdlib>

namespace kelvex {

std::optional<std::string> XdgDataHome() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome);
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share";
    return std::nullopt;
}

}  // namespace kelvex
