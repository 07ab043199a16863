#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): kelvex.exe
# started without arguments, as a double click starts it, in a profile without settings.
# The first start writes the default settings file and says so; a working directory typed
# into the field and committed with Return is stored; a picture button lights up under the
# pointer and moves while pressed; Purge removes the old versions there
# and the result box says how many; help and about open and close; Exit ends the program
# with status 0. Screenshots of the windows go to the given folder.
# Usage: window-mode.sh KELVEX_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
shots=$2
. "$(dirname "$0")/wine-windows.sh"
fail() { echo "window mode: $*" >&2; exit 1; }

profile=$(wine_profile)
settings="$profile/.morvik/kelvex.conf"
rm -rf "$profile/.morvik"
work="$WINEPREFIX/drive_c/window mode"
rm -rf "$work" && mkdir -p "$work"
touch "$work"/gear.prt.{1..12} "$work"/notes.txt
cp "$exe" "$WINEPREFIX/drive_c/kelvex.exe"

wine start /wait 'C:\kelvex.exe' &
program=$!

first=$(wait_for_window kelvex)
xdotool windowfocus --sync "$first" key Return
main=$(wait_for_window "$main_title")
[ -f "$settings" ] || fail "no settings file at $settings"
# The bytes the settings layer writes on Linux too (its tests load and save such a file on
# both systems byte for byte): CR LF lines, the format version, Windows' default path.
expected=$(printf '[general]\r\nversion = 0803\r\npath = c:\\PurgeDirectory\r\n' | od -An -tx1)
[ "$(head -c 53 "$settings" | od -An -tx1)" = "$expected" ] || fail "default file: $(head -c 60 "$settings")"
sleep 1
import -window "$main" "$shots/windows-main.png"

# The field, all of its text replaced, committed with Return.
click_dlu 280 93
xdotool key End shift+Home
xdotool type --delay 20 'C:\window mode'
xdotool key Return
for _ in $(seq 50); do
    grep -q '^path = C:\\window mode' "$settings" && break
    sleep 0.1
done
grep -q '^path = C:\\window mode' "$settings" || fail "typed directory not stored"

# The help picture button (10, 160, 52, 24 dialog units): its hot face under the pointer,
# moved while pressed, its normal face again once the pointer has left. Released off the
# button, the press opens nothing.
help_face() { import -window "$main" -crop 78x39+15+260 +repage rgb:- | md5sum; }
away() { xdotool mousemove --window "$main" 300 20; }
away
sleep 0.5
rest=$(help_face)
xdotool mousemove --window "$main" 40 280
sleep 0.5
hot=$(help_face)
xdotool mousedown 1
sleep 0.5
pressed=$(help_face)
away
xdotool mouseup 1
sleep 0.5
[ "$hot" != "$rest" ] || fail "the help button shows no other face under the pointer"
[ "$pressed" != "$hot" ] || fail "the help button does not move while pressed"
[ "$(help_face)" = "$rest" ] || fail "the help button stays lit after the pointer has left"

# Purge with the default settings keeps the ten newest versions.
click_dlu 186 241
box=$(wait_for_window 'Morvik Purge Tool 3\.1')
import -window root "$shots/windows-purge-result.png"
xdotool windowfocus --sync "$box" key Return
left=$(cd "$work" && ls | sort -V | tr '\n' ' ')
[ "$left" = "gear.prt.3 gear.prt.4 gear.prt.5 gear.prt.6 gear.prt.7 gear.prt.8 gear.prt.9 gear.prt.10 gear.prt.11 gear.prt.12 notes.txt " ] ||
    fail "left after Purge: $left"

# Help and about, each closed with Return.
click_dlu 36 172
help=$(wait_for_window 'Daltren Morvik Purge Tool 2 - Help')
sleep 1
import -window "$help" "$shots/windows-help.png"
xdotool windowfocus --sync "$help" key Return
click_dlu 40 196
sleep 2
# The panel lies over the main window, a window of its own: the screen where the main one is.
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/windows-about.png"
xdotool key Return

# Exit.
sleep 1
click_dlu 36 244
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "kelvex.exe ended with $status"
echo "window mode under Wine: first start, typed directory, picture button, Purge, help, about, Exit"
