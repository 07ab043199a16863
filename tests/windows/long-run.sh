#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): long runs of
# kelvex.exe. Started as Explorer starts it, without a console, a long purge shows the
# progress window; Cancel stops it, the splash and the result box follow, and the program
# ends with status 130. Started on a console, Ctrl-C stops a run the same way: the stopped
# result on standard output, counting exactly what went, the stopped line on standard error,
# status 130.
# Usage: long-run.sh KELVEX_EXE SEND_CONSOLE_EVENT_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
sender=$2
shots=$3
. "$(dirname "$0")/wine-windows.sh"
fail() { echo "long run: $*" >&2; exit 1; }

drive="$WINEPREFIX/drive_c"
cp "$exe" "$drive/kelvex.exe"
# The windows earlier scripts left open end here: a box of theirs would look like this one's.
wineserver -k 2>/dev/null || true
wineboot >/dev/null 2>&1

# A folder below C: holding versions 1 to $2 + 1 of one part, of which /N:1 removes $2.
versions() {
    rm -rf "${drive:?}/$1" && mkdir -p "$drive/$1"
    (cd "$drive/$1" && seq 1 $(($2 + 1)) | sed 's/^/gear.prt./' | xargs touch)
}
# The files removed from folder $1 out of $2 + 1, checked against the count $3 the program
# gave: some, not all, and exactly as many as it says.
check_removed() {
    local left removed
    left=$(find "$drive/$1" -type f | wc -l)
    removed=$(($2 + 1 - left))
    [ -e "$drive/$1/gear.prt.$(($2 + 1))" ] || fail "$1: the newest version went"
    [ "$removed" -gt 0 ] && [ "$removed" -lt "$2" ] || fail "$1: removed $removed of $2, not stopped part way"
    [ "$removed" -eq "$3" ] || fail "$1: $removed files went, the program says $3"
}
stopped_text() { printf 'Purge stopped.\nResult: purged %s files before it was stopped.' "$1"; }

# The folder-menu command on a big folder: the progress window, its Cancel, the result box.
files=60000
versions 'long run' $files
wine start /wait 'C:\kelvex.exe' purge /N:1 /D:0 /G 'C:\long run' &
program=$!
progress=$(wait_for_window Purging)
sleep 1  # the figures move on
import -window "$progress" "$shots/windows-progress.png"
# The Cancel button's centre: its template rectangle (96, 45, 58, 15) in 6 x 13 base units.
xdotool mousemove --window "$progress" 187 85 click 1
box=$(wait_for_window 'Morvik Purge Tool 3\.1')
xdotool windowfocus --sync "$box" key Return
status=0
wait "$program" || status=$?
# 130 only for a run that stopped part way: its box gave the stopped report (the test program
# checks its text).
[ "$status" -eq 130 ] || fail "a cancelled run ended with $status"
left=$(find "$drive/long run" -type f | wc -l)
count=$((files + 1 - left))
check_removed 'long run' $files "$count"
echo "windows: the progress window of a long command, its Cancel and the stopped report ($count of $files)"

# On a console (Wine's own, which `start` opens), Ctrl-C for every program on it. Wine refuses
# to send Ctrl-Break (GenerateConsoleCtrlEvent fails with error 6), so that one stays untested.
versions interrupt $files
cp "$sender" "$drive/send-console-event.exe"
rm -f "$drive/out" "$drive/err"
wine start /wait cmd /c 'C:\send-console-event.exe interrupt 4000 C:\kelvex.exe purge /N:1 /D:0 /G C:\interrupt >C:\out 2>C:\err' || true
out=$(tr -d '\r' <"$drive/out")
err=$(tr -d '\r' <"$drive/err")
count=$(sed -n 's/^Result: purged \([0-9]*\) files before it was stopped\.$/\1/p' <<<"$out")
[ "$out" = "$(stopped_text "$count")" ] || fail "Ctrl-C: standard output: $out"
[[ "$err" == *"kelvex: stopped on request"* ]] || fail "Ctrl-C: standard error: $err"
[[ "$err" == *"exit status 130" ]] || fail "Ctrl-C: $err"
check_removed interrupt $files "$count"
echo "windows: Ctrl-C on the console stopped a run ($count of $files)"
