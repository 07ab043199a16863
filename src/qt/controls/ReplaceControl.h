#pragma once

#include <QWidget>

namespace kelvex {

// Puts `replacement` where `source` stands in its dialog: same parent, object name, geometry,
// font, tool tip, enabled and visible state, place in the tab order and in the stacking order,
// and the keyboard focus if `source` held it. `source` is deleted afterwards, so the dialog's
// lookup by id finds the replacement from then on.
void ReplaceControl(QWidget* source, QWidget* replacement);

}  // namespace kelvex
