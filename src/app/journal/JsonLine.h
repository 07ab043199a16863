#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/journal/JsonValue.h"

namespace kelvex {

// One object as one line of JSON Lines, ended by "\n": no blanks, strings escaped as RFC 8259
// asks ('"' and '\' by a backslash, control characters and DEL as \u00XX), so that no name
// can ever break the line. Text that is not valid UTF-8 has each stray byte written as
// U+FFFD: a path that must come back whole goes through PathValue instead.
std::string WriteJsonLine(const JsonObject& object);

// The object of one line WriteJsonLine wrote (with or without its "\n"). Strict: objects of
// strings, whole numbers that fit 64 bits, true and false, and objects; blanks between them;
// nothing else (no arrays, null, fractions, duplicate keys, bytes that are not UTF-8, a
// nesting deeper than the journal's). Nothing on any other text, with `failure` saying what
// was wrong and at which byte.
std::optional<JsonObject> ReadJsonLine(std::string_view line, std::string& failure);

// The objects of a JSON Lines text, in order. A last line without its "\n" that does not
// read is a line torn by a run that ended while writing it: it is left out and `torn` set.
// Any other line that does not read stops the reading there: `failure` names its line.
struct JsonLines {
    std::vector<JsonObject> objects;  // those before a failure, when there is one
    bool torn = false;
    std::string failure;  // empty when every line read
};
JsonLines ReadJsonLines(std::string_view text);

}  // namespace kelvex
