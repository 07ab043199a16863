#pragma once

// POSIX only.

#include <string>

namespace kelvex {

// The display a window would open on, as the environment names it.
struct Display {
    std::string name;        // e.g. ":0" from DISPLAY or WAYLAND_DISPLAY; empty when none is named
    bool reachable = false;  // a window could open there now
};

// Finds the display and checks that it answers. A display that is named but gone (an ssh
// session that has ended, a cron job that inherited DISPLAY) is not reachable, so a command
// reports on the terminal instead of failing to open a window. QT_QPA_PLATFORM names the
// platform outright; only its X11 and Wayland platforms are checked, the others always open.
Display FindDisplay();

}  // namespace kelvex
