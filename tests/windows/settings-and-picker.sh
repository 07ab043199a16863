#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): the window
# mode's native settings dialog and folder picker. Change settings, versions 1, OK; a
# directory typed in lower case and Browse: the picker opens on it and OK returns it as the
# folders spell it. The settings file written then holds both; the two dialogs are shot.
# Usage: settings-and-picker.sh KELVEX_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
shots=$2
. "$(dirname "$0")/wine-windows.sh"

profile=$(wine_profile)
rm -rf "$profile/.morvik" "$WINEPREFIX/drive_c/Work"
mkdir -p "$WINEPREFIX/drive_c/Work/MODELS"
wineboot >/dev/null 2>&1

wine "$exe" >/dev/null 2>&1 &
box=$(wait_for_window kelvex)  # the first start's settings message
xdotool key --window "$box" Return
main=$(wait_for_window "kElvex 3.1 - The Tool to purge Pro/ENGINEER files")

# Change settings; the versions field has the focus with its text selected.
xdotool mousemove --window "$main" 490 199 click 1
settings=$(wait_for_window "kElvex 3.1 - Settings")
sleep 1
xdotool type --window "$settings" 1
sleep 0.5
import -window "$settings" "$shots/windows-settings.png"  # with "Rename last version to ."
xdotool mousemove --window "$settings" 336 571 click 1  # OK

# The directory typed, then Browse, once the main window has its focus back.
wait_until_gone "kElvex 3.1 - Settings"
sleep 1
xdotool mousemove --window "$main" 420 150 click 1 key ctrl+a
# Focused, so that xdotool types through the X server and the colon keeps its shift.
xdotool windowfocus --sync "$main"
xdotool type --window "$main" 'c:\work\models'
xdotool key --window "$main" Return
sleep 0.5
xdotool mousemove --window "$main" 260 148 click 1
picker=$(wait_for_window "Select directory")
sleep 1
import -window "$picker" "$shots/windows-picker.png"
xdotool key --window "$picker" Return  # OK on the folder it opened on
wait_until_gone "Select directory"
# The choice is stored and the file written at once; the caller ends Wine.
for _ in $(seq 50); do
    grep -q 'MODELS' "$profile/.morvik/kelvex.conf" 2>/dev/null && break
    sleep 0.2
done

file=$(tr -d '\r' <"$profile/.morvik/kelvex.conf")
failures=0
grep -qx 'path = C:\\Work\\MODELS\\' <<<"$file" || { echo "FAILED: no chosen path in: $file" >&2; failures=1; }
grep -qx 'versions = 1' <<<"$file" || { echo "FAILED: versions not 1 in: $file" >&2; failures=1; }
[ "$failures" -eq 0 ] || exit 1
echo "settings dialog and folder picker: versions 1 taken, the typed path opened and returned"
