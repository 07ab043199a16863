/*
 * Builds the names of the temporary files of an atomic save and reads them back.
 */
#include "platform/files/WholeFile.h"

namespace kelvex {

// For "a.txt" this gives ".a.txt.tmp-".
std::string TemporaryPrefix(std::string_view name) {
    // Appended piece by piece: "." + std::string(name) draws a false -Wrestrict from GCC 12
    // at -O3.
    std::string prefix(".");
    prefix.append(name).append(".tmp-");
    return prefix;
}

// For "4242-17" this gives 4242, "17" gives 0, and "x-1" or "12-" give nothing. The nine-digit cap
// on the pid keeps std::stol within range of a 32-bit long.
std::optional<long> TemporaryWriter(std::string_view rest) {
    const auto isDigits = [](std::string_view text) {
        return !text.empty() && text.size() <= 19 &&
               text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos)
        return isDigits(rest) ? std::optional<long>(0) : std::nullopt;
    const std::string_view pid = rest.substr(0, dash);
    if (!isDigits(pid) || !isDigits(rest.substr(dash + 1)) || pid.size() > 9) return std::nullopt;
    return std::stol(std::string(pid));
}

}  // namespace kelvex
