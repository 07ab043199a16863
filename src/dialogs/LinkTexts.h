#pragma once

#include <string>

namespace kelvex {

// "Unable to open hyperlink:\n\n" and the reason for launcher code `code` (the codes of the
// system's shell launcher; above 32 means success).
std::string OpenErrorText(int code);

}  // namespace kelvex
