/*
 * Reads the profile and home folders from environment variables, treating unset and empty values
 * alike.
 */
#include "platform/ProfileFolder.h"

#include <cstdlib>

namespace kelvex {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    // "HOME=" gives nothing, as an unset HOME does.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

std::optional<std::string> ProfileFolder() {
    // USERPROFILE wins over HOME when both hold a value.
    if (std::optional<std::string> profile = Variable("USERPROFILE")) return profile;
    return Variable("HOME");
}

std::optional<std::string> HomeFolder() { return Variable("HOME"); }

}  // namespace kelvex
