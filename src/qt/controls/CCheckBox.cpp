/*
 * Makes a check box toggle on a click anywhere in its rectangle.
 */
#include "qt/controls/CCheckBox.h"

namespace kelvex {

bool CCheckBox::hitButton(const QPoint& position) const { return rect().contains(position); }

}  // namespace kelvex
