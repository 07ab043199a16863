/*
 * Gives the program file's name with its last extension removed.
 */
#include "platform/process/ApplicationName.h"

#include <cerrno>

#include "platform/process/ProgramPath.h"

namespace kelvex {

std::string ApplicationName() {
    const std::optional<std::string> path = ProgramPath();
    // With no program path it falls back to the short name that glibc keeps.
    std::string name = path ? path->substr(path->rfind('/') + 1) : program_invocation_short_name;
    const std::size_t dot = name.rfind('.');
    // With dot > 0, ".hidden" stays whole, while "kelvex.bin" becomes "kelvex".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace kelvex
