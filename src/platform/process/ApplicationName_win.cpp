/*
 * Gives the program file's name without its extension, or "kelvex" when the path is unknown.
 */
#include "platform/process/ApplicationName.h"

#include "platform/process/ProgramPath.h"

namespace kelvex {

std::string ApplicationName() {
    const std::optional<std::string> path = ProgramPath();
    // Either separator may end the folder; with neither, npos + 1 is 0 and the whole path is kept.
    std::string name = path ? path->substr(path->find_last_of("\\/") + 1) : "kelvex";
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace kelvex
