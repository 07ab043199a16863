#pragma once

#include <QColor>

#include "dialogs/Palette.h"

class QWidget;

namespace kelvex {

// A colour of the program's palette.
QColor ColorOf(palette::Rgb color);

// Black text on the light blue-grey panel for the dialog and every control in it, as the
// help and about dialogs show themselves.
void UsePanelColors(QWidget& dialog);

// Black text on white, the colours of fields and lists; also the inside of a check mark.
void UseFieldColors(QWidget& control);

}  // namespace kelvex
