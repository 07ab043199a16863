#pragma once

#include <string_view>

namespace kelvex {

// The help dialog with the usage text: a modal dialog without a parent, caption "Daltren
// Morvik Purge Tool 2 - Help", no system menu; OK, Enter and Escape close it.
void ShowUsageDialog(std::string_view usageText);

}  // namespace kelvex
