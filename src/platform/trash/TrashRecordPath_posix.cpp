/*
 * Reads the path back out of a .trashinfo record. PathInTrashRecord scans the lines for the first
 * one that begins with "Path=" and passes its value to Unescaped. Unescaped turns each valid %XX
 * triple into its byte and copies everything else unchanged.
 */
#include "platform/trash/TrashRecordPath.h"

namespace kelvex {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescaped(std::string_view escaped) {
    std::string path;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Both digits must lie inside the text, so a '%' in the last two bytes is copied as it is.
        const bool escape = escaped[i] == '%' && i + 2 < escaped.size();
        const int high = escape ? HexValue(escaped[i + 1]) : -1;
        const int low = escape ? HexValue(escaped[i + 2]) : -1;
        // "a%2Fb" becomes "a/b", while "%zz" stays as it is and copying goes on from the 'z'.
        if (high >= 0 && low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += escaped[i];
        }
    }
    return path;
}

}  // namespace

std::optional<std::string> PathInTrashRecord(std::string_view record) {
    constexpr std::string_view kKey = "Path=";
    for (std::size_t start = 0; start < record.size();) {
        std::size_t end = record.find('\n', start);
        if (end == std::string_view::npos) end = record.size();
        const std::string_view line = record.substr(start, end - start);
        // Only the exact key at the start of a line counts, and no section header is checked, so
        // the first such line anywhere wins.
        if (line.starts_with(kKey)) {
            std::string path = Unescaped(line.substr(kKey.size()));
            // "%00" decodes to a NUL, which is refused here, as is a "Path=" line with nothing
            // after the key.
            if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
            return path;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace kelvex
