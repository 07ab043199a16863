#!/usr/bin/env bash
# Plays a user whose settings already name the home folder as the working directory, with
# subdirectories on: clicks Purge, closes the report, leaves with Exit.
# Usage: purge-at-home.sh <program> <home folder>
# Exits 0 when every step happened; otherwise names the step that failed on stderr.
set -u

program=$1 home=$2

source "$(dirname "$0")/x-session.sh"

start_display || fail "no virtual display"
env -u WAYLAND_DISPLAY -u USERPROFILE -u XDG_DATA_HOME HOME="$home" \
    XDG_CACHE_HOME="$scratch/cache" QT_QPA_PLATFORM=xcb "$program" &
pid=$!

main=$(wait_for_window "$main_title") || fail "no main window"
xdotool windowfocus --sync "$main"
sleep 0.3
purge_then_exit
wait_for_exit
exit 0
