#pragma once

#include <string_view>

namespace kelvex {

// The number behind an edit field with up and down arrows. The position is the last valid
// number: a text that is empty or outside the range leaves it as it was. Stepping wraps
// around from one end of the range to the other.
class NumberField {
public:
    NumberField(int minimum, int maximum) : m_minimum(minimum), m_maximum(maximum) {}

    int Position() const { return m_position; }
    // Clamps `position` into the range and keeps it.
    void Set(int position);
    // The typed `text` becomes the position when it is a number within the range.
    void Take(std::string_view text);
    void Step(int steps);

private:
    int m_minimum;
    int m_maximum;
    int m_position = m_minimum;
};

// True when `text` is a whole number without sign: one digit or more, nothing else.
bool IsUnsignedNumber(std::string_view text);

}  // namespace kelvex
