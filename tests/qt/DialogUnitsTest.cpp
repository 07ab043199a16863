#include <gtest/gtest.h>

#include "qt/DialogUnits.h"

namespace kelvex {
namespace {

struct UnitCase {
    int dlu;
    int pixelsX;
    int pixelsY;
};

// Halves round up (away from zero), as the dialog manager rounds.
constexpr UnitCase kUnitCases[] = {
    {0, 0, 0},       {1, 2, 2},       {2, 3, 3},    {3, 5, 5},       {4, 6, 7},
    {5, 8, 8},       {8, 12, 13},     {25, 38, 41}, {161, 242, 262}, {271, 407, 440},
    {272, 408, 442}, {401, 602, 652}, {-1, -2, -2}, {-3, -5, -5},
};

TEST(DialogUnitsTest, ConvertsEachAxisWithRounding) {
    for (const UnitCase& c : kUnitCases) {
        EXPECT_EQ(DluToPixelsX(c.dlu), c.pixelsX) << "x of " << c.dlu;
        EXPECT_EQ(DluToPixelsY(c.dlu), c.pixelsY) << "y of " << c.dlu;
    }
}

TEST(DialogUnitsTest, ConvertsEveryFieldOfARectangleOnItsOwn) {
    // The browse button: its size is rounded on its own, not as right edge minus left edge.
    EXPECT_EQ(DluToPixels(DluRect{161, 81, 25, 23}), QRect(242, 132, 38, 37));
}

TEST(DialogUnitsTest, MainWindowBackgroundHasThePictureSize) {
    EXPECT_EQ(DluToPixels(DluRect{0, 0, 401, 272}).size(), QSize(602, 442));
    EXPECT_EQ(DialogClientSize(GetDialogTemplate(kMainDialogTemplate)), QSize(602, 440));
}

}  // namespace
}  // namespace kelvex
