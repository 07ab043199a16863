#pragma once

class QWidget;

namespace kelvex {

// Black text on the light blue-grey RGB(210,219,229) for the dialog and every control in it,
// as the help and about dialogs show themselves.
void UsePanelColors(QWidget& dialog);

}  // namespace kelvex
