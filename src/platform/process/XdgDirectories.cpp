#include "platform/process/XdgDirectories.h"

#include <cstdlib>

#include "platform/process/ProfileFolder.h"

namespace kelvex {

std::optional<std::string> XdgDataHome() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome);
    if (std::optional<std::string> home = HomeFolder()) return *home + "/.local/share";
    return std::nullopt;
}

}  // namespace kelvex
