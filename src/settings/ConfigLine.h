#pragma once

#include <cstddef>
#include <string_view>

namespace kelvex {

// What one line of the settings file says, by the rules the store loads it with. The line
// is given without its line feed; a carriage return at its end counts as white space.
struct ConfigLine {
    enum class Kind { Other, Section, Setting };

    Kind kind = Kind::Other;
    // The section's name, or the setting's key: a view into the line.
    std::string_view name;
    // Where the setting's value lies in the line. An empty value lies where a written one
    // would go: after the blanks and tabs that follow the "=".
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;

    std::string_view Value(std::string_view line) const {
        return line.substr(valueBegin, valueEnd - valueBegin);
    }
};

// Blank lines and lines without "=" are Other; "[name]" (white space around it allowed) is a
// Section, even with an "=" inside; "key = value" is a Setting, trimmed around key and value.
ConfigLine ReadConfigLine(std::string_view line);

}  // namespace kelvex
