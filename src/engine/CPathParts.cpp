/*
 * Splits a path text into drive, directory, file name and extension by one forward check for a
 * drive and two searches from the end.
 */
#include "engine/CPathParts.h"

namespace kelvex {

void CPathParts::SetPath(std::string_view text) {
    path = text;
    std::string_view rest = text;

    drive.clear();
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == ':') {
        drive = rest.substr(0, 2);
        rest.remove_prefix(2);
    }

    const std::size_t lastSeparator = rest.find_last_of("/\\");
    const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
    dir = rest.substr(0, nameStart);
    const std::string_view name = rest.substr(nameStart);

    // Example: "C:\a\b.tar.gz" gives drive "C:", dir "\a\", fname "b.tar" and ext ".gz"; without a
    // dot, substr(0, npos) makes the whole name fname.
    const std::size_t lastDot = name.rfind('.');
    fname = name.substr(0, lastDot);
    ext = lastDot == std::string_view::npos ? std::string_view() : name.substr(lastDot);
}

}  // namespace kelvex
