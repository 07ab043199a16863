#!/usr/bin/env bash
# Plays a user of the window mode on a virtual X display of its own: starts the program on
# a fresh profile, closes the settings-file message, types the work directory into the
# field, presses Enter, clicks Purge, closes the report and leaves with Exit.
# Usage: drive-window-mode.sh <program> <profile folder> <work directory>
# Exits 0 when every step happened; otherwise names the step that failed on stderr.
set -u

program=$1 profile=$2 work=$3

source "$(dirname "$0")/x-session.sh"

start_display || fail "no virtual display"
env -u WAYLAND_DISPLAY USERPROFILE="$profile" QT_QPA_PLATFORM=xcb "$program" &
pid=$!

box=$(wait_for_window '^kelvex$') || fail "no settings-file message on the first start"
press_enter_in "$box" || fail "could not close the settings-file message"
wait_until_gone '^kelvex$' || fail "the settings-file message stayed open"

main=$(wait_for_window "$main_title") ||
    fail "no main window"
xdotool windowfocus --sync "$main"
sleep 0.3

xdotool mousemove --window "$main" "$field_x" "$field_y" click 1 || fail "could not click the field"
sleep 0.2
xdotool key ctrl+a BackSpace
xdotool type --delay 15 "$work"
xdotool key Return
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Enter in the field ended the program"
xdotool search --onlyvisible --name "$report_title" >/dev/null 2>&1 &&
    fail "the typed directory was refused"

purge_then_exit
wait_for_exit
exit 0
