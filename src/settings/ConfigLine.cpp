/*
 * Reads one settings line into its kind, a name view and value offsets. The offsets count from the
 * untrimmed line, so an editor can replace just the value's bytes and leave the rest of the line
 * as it was.
 */
#include "settings/ConfigLine.h"

namespace kelvex {
namespace {

// The white space trimmed from lines, keys and values.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

}  // namespace

ConfigLine ReadConfigLine(std::string_view line) {
    ConfigLine read;
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return read;
    // The line holds a non-blank, so this finds it; `end` is one past the last non-blank, which
    // drops a trailing CR.
    const std::size_t end = line.find_last_not_of(kBlanks) + 1;
    const std::string_view trimmed = line.substr(first, end - first);

    // The bracket test comes first: "[a=b]" names a section.
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
        read.kind = ConfigLine::Kind::Section;
        read.name = trimmed.substr(1, trimmed.size() - 2);
        return read;
    }
    const std::size_t equals = line.find('=', first);
    if (equals == std::string_view::npos || equals >= end) return read;

    read.kind = ConfigLine::Kind::Setting;
    const std::string_view key = line.substr(first, equals - first);
    // The left side is already trimmed by `first`. Trace "  port = 80 ": the name is "port", and
    // the value runs from the '8' to just after the '0'.
    read.name = key.substr(0, key.find_last_not_of(kBlanks) + 1);
    const std::size_t value = line.find_first_not_of(kBlanks, equals + 1);
    if (value != std::string_view::npos && value < end) {
        read.valueBegin = value;
        read.valueEnd = end;
    } else {
        // Only blanks and tabs are skipped here. In "k =\r" the empty value sits on the CR, so a
        // value written there lands before it; in "k =" it sits at the line's end.
        read.valueBegin = line.find_first_not_of(" \t", equals + 1);
        if (read.valueBegin == std::string_view::npos) read.valueBegin = line.size();
        read.valueEnd = read.valueBegin;
    }
    return read;
}

}  // namespace kelvex
