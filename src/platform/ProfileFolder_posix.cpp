#include "platform/ProfileFolder.h"

#include <cstdlib>

namespace kelvex {

std::optional<std::string> ProfileFolder() {
    for (const char* name : {"USERPROFILE", "HOME"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::string(value);
    }
    return std::nullopt;
}

}  // namespace kelvex
