#include "platform/process/StateFolder.h"

#include <cstdlib>

#include "platform/process/ProfileFolder.h"

namespace kelvex {

std::optional<std::string> UserStateFolder() {
    // A relative XDG_STATE_HOME is invalid and must be ignored.
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome);
    const std::optional<std::string> home = HomeFolder();
    if (home && home->starts_with('/')) return *home + "/.local/state";
    return std::nullopt;
}

}  // namespace kelvex
