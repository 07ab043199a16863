/*
 * Parses a decimal int the way atoi does, in 64 bits, clamping the running value so it never
 * overflows.
 */
#include "platform/text/Atoi.h"

#include <climits>
#include <cstdint>

namespace kelvex {

int ReadIntLikeAtoi(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // The clamp is INT_MAX + 1 so that "-2147483648" reaches INT_MIN exactly. A larger positive
    // value is clamped back to INT_MAX at the end.
    constexpr std::int64_t limit = std::int64_t{INT_MAX} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace kelvex
