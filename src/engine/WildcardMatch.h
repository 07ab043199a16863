#pragma once

#include <string_view>

namespace kelvex {

// Case-sensitive match of a whole name: '*' any run of characters, '?' one character.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace kelvex
