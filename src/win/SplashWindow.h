#pragma once

namespace kelvex {

// The splash picture (bitmap 154) in a window without caption and with a thin border,
// centred in the work area; it closes after 3 seconds (timer 1) or at a left click.
// Returns when it has closed.
void ShowSplash();

}  // namespace kelvex
