#pragma once

#include <string_view>

namespace kelvex {

// Orders texts ignoring the case of the letters A-Z; other bytes compare as they are.
// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareCaseless(std::string_view a, std::string_view b);

}  // namespace kelvex
