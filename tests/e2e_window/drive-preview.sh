#!/usr/bin/env bash
# Plays a user who wants to see what goes before it goes, on a virtual X display of its own:
# opens the settings, ticks "Show the files before removing them", takes it with OK, clicks
# Purge, copies every row of the preview window to the clipboard (written to <rows file>),
# checks that nothing is gone yet, confirms with the remove button, closes the report and
# leaves with Exit.
# Usage: drive-preview.sh <program> <profile folder> <work directory> <rows file>
# Exits 0 when every step happened; otherwise names the step that failed on stderr.
set -u

program=$1 profile=$2 work=$3 rows=$4

source "$(dirname "$0")/x-session.sh"

# Pixel centres in the settings dialog: the preview box and OK.
preview_box_x=40 preview_box_y=484
settings_ok_x=336 settings_ok_y=571
change_settings_x=490 change_settings_y=200
settings_title='^kElvex 3\.1 - Settings$'
preview_title='^kElvex 3\.1 - Preview$'

start_display || fail "no virtual display"
env -u WAYLAND_DISPLAY USERPROFILE="$profile" QT_QPA_PLATFORM=xcb "$program" &
pid=$!

main=$(wait_for_window "$main_title") || fail "no main window"
xdotool windowfocus --sync "$main"
sleep 0.3

xdotool mousemove --window "$main" "$change_settings_x" "$change_settings_y" click 1
settings=$(wait_for_window "$settings_title") || fail "no settings dialog"
xdotool windowfocus --sync "$settings"
sleep 0.3
xdotool mousemove --window "$settings" "$preview_box_x" "$preview_box_y" click 1
sleep 0.2
xdotool mousemove --window "$settings" "$settings_ok_x" "$settings_ok_y" click 1
wait_until_gone "$settings_title" || fail "OK did not close the settings dialog"

xdotool windowfocus --sync "$main"
sleep 0.3
before=$(find "$work" | sort)
xdotool mousemove --window "$main" "$purge_x" "$purge_y" click 1 || fail "could not click Purge"
preview=$(wait_for_window "$preview_title") || fail "no preview window after Purge"
[ "$(find "$work" | sort)" = "$before" ] || fail "files went before the preview was confirmed"

xdotool windowfocus --sync "$preview"
sleep 0.3
# The list has the focus first when clicked; select every row and copy it.
eval "$(xdotool getwindowgeometry --shell "$preview")"
xdotool mousemove --window "$preview" 60 60 click 1
sleep 0.2
xdotool key ctrl+a ctrl+c
sleep 0.3
xclip -o -selection clipboard >"$rows" 2>/dev/null || fail "nothing was copied from the preview"

# The remove button: bottom right, inside the window's 11-pixel margin.
xdotool mousemove --window "$preview" $((WIDTH - 11 - 61)) $((HEIGHT - 11 - 12)) click 1
wait_until_gone "$preview_title" || fail "the remove button did not close the preview"
report=$(wait_for_window "$report_title") || fail "no report after the preview"
press_enter_in "$report" || fail "could not close the report"
wait_until_gone "$report_title" || fail "the report stayed open"

xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" "$exit_x" "$exit_y" click 1 || fail "could not click Exit"
wait_for_exit
exit 0
