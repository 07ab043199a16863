/*
 * Tests for NumberField, a whole number held within a minimum and a maximum. Set clamps into the
 * range. Take accepts typed text only when it is an unsigned number inside the range, and
 * otherwise leaves the position as it was. Step moves by a signed count and wraps around at both
 * ends. IsUnsignedNumber is the digits-only rule, checked on its own.
 */
#include "dialogs/NumberField.h"

#include <gtest/gtest.h>

namespace kelvex {
namespace {

TEST(NumberField, SetClampsIntoTheRange) {
    NumberField versions(1, 99);
    for (const auto& [given, kept] :
         {std::pair{-1, 1}, {0, 1}, {1, 1}, {42, 42}, {99, 99}, {150, 99}}) {
        // One field serves every case, because Set replaces the position whatever it held before.
        versions.Set(given);
        EXPECT_EQ(versions.Position(), kept) << given;
    }
}

TEST(NumberField, TakesOnlyANumberWithinTheRange) {
    struct Case {
        const char* text;
        int position;
    };
    for (const Case& typed :
         {Case{"7", 7}, Case{"07", 7}, Case{"99", 99}, Case{"0", 5}, Case{"", 5}, Case{"100", 5},
          Case{"-3", 5}, Case{"+3", 5}, Case{" 3", 5}, Case{"3x", 5}, Case{"99999999999", 5}}) {
        NumberField versions(1, 99);
        // Starting at 5 makes a rejected text show as the position staying at 5. "0" and "100" lie
        // just outside 1..99, "99999999999" is too large for an int, and a sign or a blank fails
        // the digits-only rule.
        versions.Set(5);
        versions.Take(typed.text);
        EXPECT_EQ(versions.Position(), typed.position) << '"' << typed.text << '"';
    }
}

TEST(NumberField, StepsWrapAtBothEnds) {
    struct Case {
        int minimum;
        int start;
        int steps;
        int position;
    };
    // Wrapping counts the positions in the range. With 0..99 there are 100 positions, so 98 + 3 =
    // 101 wraps to 1. With 1..99 there are 99, so 2 - 201 is 200 back from the minimum, which
    // leaves 97 past 1, giving 98.
    for (const Case& step :
         {Case{1, 99, 1, 1}, Case{1, 1, -1, 99}, Case{0, 99, 1, 0}, Case{0, 0, -1, 99},
          Case{1, 9, 1, 10}, Case{0, 98, 3, 1}, Case{1, 2, -201, 98}}) {
        NumberField field(step.minimum, 99);
        field.Set(step.start);
        field.Step(step.steps);
        EXPECT_EQ(field.Position(), step.position)
            << step.start << " by " << step.steps << " from " << step.minimum;
    }
}

TEST(NumberField, AnUnsignedNumberIsDigitsOnly) {
    // Leading zeros count as digits; the empty text does not.
    for (const char* text : {"0", "1", "42", "007"}) EXPECT_TRUE(IsUnsignedNumber(text)) << text;
    for (const char* text : {"", "-1", "+1", " 1", "1 ", "1a", "x"}) {
        EXPECT_FALSE(IsUnsignedNumber(text)) << text;
    }
}

}  // namespace
}  // namespace kelvex
