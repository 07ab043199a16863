#!/usr/bin/env bash
# Plays a new user of the window mode on a virtual X display of its own, with a home folder
# that holds no settings yet: closes the settings-file message, leaves the working-directory
# field with Tab, types a folder that does not exist and switches to another program, comes
# back and presses Enter on the home folder, clicks Purge, closes the report, leaves with Exit.
# No error may show at any step.
# Usage: first-start-at-home.sh <program> <home folder>
# Exits 0 when every step happened; otherwise names the step that failed on stderr.
set -u

program=$1 home=$2

source "$(dirname "$0")/x-session.sh"

# True when an error box (captioned like the report) shows within half a second.
error_shows() {
    sleep 0.5
    xdotool search --onlyvisible --name "$report_title" >/dev/null 2>&1
}

click_field_and_type() {
    xdotool mousemove --window "$main" "$field_x" "$field_y" click 1 || fail "could not click the field"
    sleep 0.2
    xdotool key ctrl+a BackSpace
    xdotool type --delay 15 "$1"
}

start_display || fail "no virtual display"
# The font cache an ordinary user's toolkit keeps is not the program's: it goes elsewhere, so
# that the home shows only what Kelvex made.
env -u WAYLAND_DISPLAY -u USERPROFILE HOME="$home" XDG_CACHE_HOME="$scratch/cache" \
    QT_QPA_PLATFORM=xcb "$program" &
pid=$!

box=$(wait_for_window '^kelvex$') || fail "no settings-file message on the first start"
press_enter_in "$box" || fail "could not close the settings-file message"
wait_until_gone '^kelvex$' || fail "the settings-file message stayed open"

main=$(wait_for_window "$main_title") || fail "no main window"
xdotool windowfocus --sync "$main"
sleep 0.3

xdotool mousemove --window "$main" "$field_x" "$field_y" click 1 || fail "could not click the field"
sleep 0.2
xdotool key Tab
error_shows && fail "leaving the field with the first start's folder showed an error"

click_field_and_type "$home/no such folder"
xmessage -name other-program "another program" &
other=$!
other_window=$(wait_for_window '^other-program$') || fail "the other program showed no window"
xdotool windowfocus --sync "$other_window"
error_shows && fail "switching to another program showed an error"
kill "$other"

xdotool windowfocus --sync "$main"
sleep 0.3
click_field_and_type "$home"
xdotool key Return
error_shows && fail "Enter on the home folder showed an error"

purge_then_exit
wait_for_exit
exit 0
