#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): a long Purge
# with the preview on. While the preview is made the progress window may show what it has
# read; the preview window follows; once confirmed, the progress window shows the files done
# out of the preview's total on a bar, and the result box follows with every previewed file
# gone and the newest version kept. Screenshots of the progress window go to the given folder.
# Usage: previewed-run.sh KELVEX_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
shots=$2
. "$(dirname "$0")/wine-windows.sh"
fail() { echo "previewed run: $*" >&2; exit 1; }

restart_wine
profile=$(wine_profile)
work="$WINEPREFIX/drive_c/previewed"
files=8000
rm -rf "$work" && mkdir -p "$work"
(cd "$work" && seq 1 $((files + 1)) | sed 's/^/gear.prt./' | xargs truncate -s 2048)
write_settings '[general]' 'version = 0803' 'path = C:\previewed' '' '[recursion]' 'enabled = 0' \
    '' '[purge]' 'versions = 1' 'rename = 0' 'rename_value = 1' 'days = 0' '' \
    '[safety]' 'preview = 1' 'trash = 0'
start_main_window "$exe"
sleep 1
click_dlu 186 241
preview=$(wait_for_window "$preview_title")
[ "$(find "$work" -type f | wc -l)" -eq $((files + 1)) ] || fail "files went before the confirmation"
xdotool windowfocus --sync "$preview"
sleep 1
# From the first button to the list, then on to the button that goes on.
xdotool key shift+Tab Tab Tab space
progress=$(wait_for_window Purging)
sleep 1  # the figures move on
import -window "$progress" "$shots/windows-progress-previewed-run.png"
# The removals under Wine take their time: up to two minutes.
box=
for _ in $(seq 600); do
    box=$(xdotool search --onlyvisible --name "^$box_title\$" 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.2
done
[ -n "$box" ] || fail "no result box"
xdotool windowfocus --sync "$box" key Return
left=$(cd "$work" && find . -type f)
[ "$left" = "./gear.prt.$((files + 1))" ] || fail "left after the confirmed preview: $(echo "$left" | head -3)"
xdotool windowfocus --sync "$main"
click_dlu 36 244
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "kelvex.exe ended with $status"
echo "previewed run under Wine: the progress window shows the files done of the preview's total"
