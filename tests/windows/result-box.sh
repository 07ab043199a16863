#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): kelvex.exe
# started as Explorer starts it, without console or standard handles, shows the splash and
# then the result box; Return closes the box and the program ends with status 0. The usage
# dialog is closed the same way.
# Usage: result-box.sh KELVEX_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
shots=$2
. "$(dirname "$0")/wine-windows.sh"

work="$WINEPREFIX/drive_c/result box"
rm -rf "$work" && mkdir -p "$work"
touch "$work"/gear.prt.{1,2,3} "$work"/plate.asm.{4,5}
cp "$exe" "$WINEPREFIX/drive_c/kelvex.exe"
wineboot >/dev/null 2>&1  # the desktop of this display, before anything is timed

# start /wait gives the program no standard handles, as Explorer does, and its exit status.
wine start /wait 'C:\kelvex.exe' purge /N:1 /D:0 /G 'C:\result box' &
program=$!

wait_for_window Kelvex >/dev/null
import -window root "$shots/windows-splash.png"
box=$(wait_for_window 'Morvik Purge Tool 3.1')
import -window root "$shots/windows-result-box.png"
xdotool windowfocus --sync "$box" key Return

status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || { echo "kelvex.exe ended with $status" >&2; exit 1; }
left=$(cd "$work" && ls | tr '\n' ' ')
[ "$left" = "gear.prt.3 plate.asm.5 " ] || { echo "left: $left" >&2; exit 1; }

# Runs kelvex.exe with the arguments after the first two; closes the window titled $1 with
# Return and expects the exit status $2.
close_with_return() {
    local title=$1 expected=$2 shot=$3
    shift 3
    wine start /wait 'C:\kelvex.exe' "$@" &
    local started=$!
    local window
    window=$(wait_for_window "$title")
    import -window root "$shots/$shot"
    xdotool windowfocus --sync "$window" key Return
    local ended=0
    wait "$started" || ended=$?
    [ "$ended" -eq "$expected" ] || { echo "kelvex.exe $* ended with $ended" >&2; exit 1; }
}
# With /T the box says that the files went to the Recycle Bin (the Wine user's trash).
trash_box="$WINEPREFIX/drive_c/trash box"
rm -rf "$trash_box" && mkdir -p "$trash_box"
touch "$trash_box"/gear.prt.{1,2,3}
close_with_return 'Morvik Purge Tool 3.1' 0 windows-trash-result-box.png purge /N:1 /D:0 /T /G 'C:\trash box'
left=$(cd "$trash_box" && ls | tr '\n' ' ')
[ "$left" = "gear.prt.3 " ] || { echo "trash box left: $left" >&2; exit 1; }
close_with_return 'Daltren Morvik Purge Tool 2 - Help' 0 windows-usage-help.png /?
# A refused command line: the same box, its reason on the first line.
close_with_return 'Daltren Morvik Purge Tool 2 - Help' 2 windows-usage.png purge /N:3
echo "windows: splash, result box, trash result box, usage dialogs; closed with Return"
