#pragma once

#include <string>
#include <string_view>

namespace kelvex {

// Letter case in UTF-8 text for the letters A-Z and those of Latin-1 (À-Þ and à-þ); every
// other byte stays as it is.
std::string ToLowerCase(std::string_view text);
// `text` with its first character in upper case (when it is a letter).
std::string WithFirstCharacterUpper(std::string_view text);

// Orders texts by their lower-case forms: negative, zero or positive as `a` sorts before,
// with or after `b`.
int CompareCaseless(std::string_view a, std::string_view b);

}  // namespace kelvex
