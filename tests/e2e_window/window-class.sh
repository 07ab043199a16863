#!/usr/bin/env bash
# Starts the window mode on a virtual X display of its own, under another name (as a link on
# the PATH would), and checks that each of its windows carries the window class that the
# launcher names as StartupWMClass: docks and task bars tie the windows to the launcher and
# its icon by it.
# Usage: window-class.sh <program> <launcher .desktop file> <home folder>
# Exits 0 when every window carries the class; otherwise says what it found on stderr.
set -u

program=$1 launcher=$2 home=$3

source "$(dirname "$0")/x-session.sh"

class=$(sed -n 's/^StartupWMClass=//p' "$launcher")
[ -n "$class" ] || fail "the launcher names no StartupWMClass"

# The class part of a window's WM_CLASS (instance and class, in that order).
window_class() {
    xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
}

start_display || fail "no virtual display"
ln -s "$program" "$scratch/purge-tool"
env -u WAYLAND_DISPLAY -u USERPROFILE HOME="$home" XDG_CACHE_HOME="$scratch/cache" \
    QT_QPA_PLATFORM=xcb "$scratch/purge-tool" &
pid=$!

box=$(wait_for_window '^kelvex$') || fail "no settings-file message on the first start"
said=$(window_class "$box")
[ "$said" = "$class" ] || fail "the message's class is '$said', the launcher's '$class'"
press_enter_in "$box" || fail "could not close the settings-file message"

main=$(wait_for_window "$main_title") || fail "no main window"
said=$(window_class "$main")
[ "$said" = "$class" ] || fail "the main window's class is '$said', the launcher's '$class'"
echo "window class: $(xprop -id "$main" WM_CLASS)"

# Escape closes the main window; a key pressed while the window was still taking the focus
# from the closed message can go astray on a busy machine, so it is pressed again.
for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$main" && sleep 0.2 && xdotool key Escape
    wait_until_gone "$main_title" && break
done
wait_for_exit
exit 0
