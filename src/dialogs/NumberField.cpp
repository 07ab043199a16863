/*
 * Keeps an integer inside a fixed inclusive range: Set clamps any value, Take accepts only
 * digit-only text whose parsed value fits both int and the range, and Step moves the position with
 * wrap-around.
 */
#include "dialogs/NumberField.h"

#include <algorithm>
#include <charconv>

namespace kelvex {

void NumberField::Set(int position) { m_position = std::clamp(position, m_minimum, m_maximum); }

void NumberField::Take(std::string_view text) {
    if (!IsUnsignedNumber(text)) return;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && number >= m_minimum && number <= m_maximum) m_position = number;
}

void NumberField::Step(int steps) {
    const int span = m_maximum - m_minimum + 1;
    // The second modulo keeps a negative remainder in range: with range 0..9 at 0, Step(-1) gives
    // ((-1 % 10) + 10) % 10 = 9.
    Set(m_minimum + (((m_position + steps - m_minimum) % span) + span) % span);
}

bool IsUnsignedNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kelvex
