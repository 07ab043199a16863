#!/usr/bin/env bash
# Plays a user who runs the folder menu's command on a big folder, on a virtual X display of
# its own: the progress window shows while the program runs, its Cancel button is clicked,
# the splash and the result box follow, its text is read, Return closes the box. Writes what
# it saw to <log>, one fact per line, the program's exit status last.
# Usage: drive-long-command.sh <program> <folder> <log>
# Exits 0 when every step happened; otherwise names the step that failed on stderr.
set -u

program=$1 folder=$2 log=$3

source "$(dirname "$0")/x-session.sh"

# The Cancel button's centre: its template rectangle (96, 45, 58, 15) in 6 x 13 base units.
cancel_x=187 cancel_y=85

start_display || fail "no virtual display"
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" purge /N:1 /D:0 /G "$folder" &
pid=$!

# A loaded machine may take its time over the program's first window.
progress=""
for _ in 1 2; do progress=$(wait_for_window '^Purging$') && break; done
[ -n "$progress" ] || fail "no progress window"
echo "progress window" >>"$log"
sleep 1  # the figures move on
xdotool mousemove --window "$progress" "$cancel_x" "$cancel_y" click 1 || fail "could not click Cancel"
wait_until_gone '^Purging$' || fail "the progress window stayed"
# After the splash's three seconds.
report=""
for _ in 1 2 3; do report=$(wait_for_window "$report_title") && break; done
[ -n "$report" ] || fail "no result box"
echo "result box" >>"$log"
# Its two lines of text, each selected with a triple click: the selection is X's primary.
sleep 0.5
for line_y in 20 35; do
    xdotool mousemove --window "$report" 60 "$line_y" click --repeat 3 --delay 60 1
    sleep 0.3
    echo "box: $(xclip -o -selection primary 2>/dev/null)" >>"$log"
done
press_enter_in "$report" || fail "could not close the result box"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program went on after its box closed"
wait "$pid"
echo "exit $?" >>"$log"
pid=""
