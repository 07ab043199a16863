#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): the safety
# net's windows. With the preview on in the settings file, Purge opens the preview window
# and nothing is gone yet; Escape closes it and nothing is gone; Purge again, every row copied
# (Ctrl+A, Ctrl+C), the remove button pressed: exactly the copied files are gone, and the
# result box shows (its text is the dialog logic's tests' to check; Wine's message box does
# not copy it). `kelvex.exe purge /L /G` shows the listing window, which Return
# closes, and removes nothing. Screenshots of both windows go to the given folder.
# Usage: preview.sh KELVEX_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
shots=$2
. "$(dirname "$0")/wine-windows.sh"
fail() { echo "preview: $*" >&2; exit 1; }
tree() { (cd "$1" && find . | LC_ALL=C sort | tr '\n' ' '); }
# The text on the clipboard, with Windows' line ends made Unix ones, lines sorted.
clipboard_lines() { xclip -o -selection clipboard | tr -d '\r' | LC_ALL=C sort; }

# A main window that an earlier test left open would take the clicks: Wine starts afresh.
restart_wine
profile=$(wine_profile)
work="$WINEPREFIX/drive_c/preview"
rm -rf "$work" && mkdir -p "$work/sub"
# Files of a size, for the sizes in the window (and its screenshot).
size=50000
for name in gear.prt.{1,2,3} Größe.prt.{1,2} sub/plate.asm.{4,9} notes.txt; do
    truncate -s $((size += 12345)) "$work/$name"
done
# One version kept, into subfolders, the preview on, the Recycle Bin taking what goes.
write_settings '[general]' 'version = 0803' 'path = C:\preview' '' '[recursion]' 'enabled = 1' '' \
    '[purge]' 'versions = 1' 'rename = 0' 'rename_value = 1' 'days = 0' '' \
    '[safety]' 'preview = 1' 'trash = 1'
start_main_window "$exe"
before=$(tree "$work")

# Purge shows what would go, and nothing goes; Escape takes nothing away either.
sleep 1
click_dlu 186 241
preview=$(wait_for_window "$preview_title")
[ "$(tree "$work")" = "$before" ] || fail "files went before the preview was confirmed"
sleep 1
import -window "$preview" "$shots/windows-preview.png"
xdotool windowfocus --sync "$preview" key Escape
wait_until_gone "$preview_title"
sleep 1
! xdotool search --onlyvisible --name "^$box_title\$" >/dev/null 2>&1 || fail "a result box after Escape"
[ "$(tree "$work")" = "$before" ] || fail "files went after Escape"

# Purge again: the rows copied, then the remove button (after the list and Cancel).
xdotool windowfocus --sync "$main"
click_dlu 186 241
preview=$(wait_for_window "$preview_title")
xdotool windowfocus --sync "$preview"
sleep 0.5
xdotool key shift+Tab ctrl+a ctrl+c
sleep 0.5
rows=$(clipboard_lines)
expected=$(printf '%s\n' \
    'remove C:\preview\gear.prt.1  (older version)' \
    'remove C:\preview\gear.prt.2  (older version)' \
    "remove 'C:\\preview\\Größe.prt.1'  (older version)" \
    'remove C:\preview\sub\plate.asm.4  (older version)' | LC_ALL=C sort)
[ "$rows" = "$expected" ] || fail "copied rows: $rows"
xdotool key Tab Tab space
wait_until_gone "$preview_title"
box=$(wait_for_window "$box_title")
sleep 1
import -window root "$shots/windows-preview-result.png"
xdotool windowfocus --sync "$box" key Return
left=$(tree "$work")
[ "$left" = ". ./Größe.prt.2 ./gear.prt.3 ./notes.txt ./sub ./sub/plate.asm.9 " ] ||
    fail "left after the confirmed preview: $left"

xdotool windowfocus --sync "$main"
click_dlu 36 244
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "kelvex.exe ended with $status"

# The command's listing in its window: the rows, Return closes it, nothing goes.
listing="$WINEPREFIX/drive_c/listing"
rm -rf "$listing" && mkdir -p "$listing"
touch "$listing"/gear.prt.{1,2,3}
before=$(tree "$listing")
wine start /wait 'C:\kelvex.exe' purge /N:1 /D:0 /L /G 'C:\listing' &
program=$!
window=$(wait_for_window 'kElvex 3\.1 - Listing')
sleep 1
import -window "$window" "$shots/windows-listing.png"
xdotool windowfocus --sync "$window" key shift+Tab ctrl+a ctrl+c
sleep 0.5
rows=$(clipboard_lines)
[ "$rows" = "$(printf '%s\n' 'remove C:\listing\gear.prt.1  (older version)' \
    'remove C:\listing\gear.prt.2  (older version)')" ] || fail "listing rows: $rows"
xdotool key Return
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "kelvex.exe /L /G ended with $status"
[ "$(tree "$listing")" = "$before" ] || fail "the listing removed files"
echo "preview under Wine: Purge shows the preview, Escape removes nothing, confirm removes exactly the rows; /L /G shows the listing"
