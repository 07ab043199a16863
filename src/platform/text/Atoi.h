#pragma once

#include <string_view>

namespace kelvex {

// Reads a number the way C's atoi does (leading white space, one optional sign, decimal
// digits up to the first other character, 0 without digits), but saturates at the limits
// of int instead of overflowing.
int ReadIntLikeAtoi(std::string_view text);

}  // namespace kelvex
