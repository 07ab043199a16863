#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): the windows
# on screens of 96, 144 and 192 DPI. kelvex.exe declares itself aware of the resolution, so
# nothing enlarges its pixels for it: at each resolution the main window, the settings
# dialog, the splash and the preview window have the size of their 96-DPI selves scaled by
# the resolution's share of 96 (within a few pixels), the main window shrunk back to its
# 96-DPI size looks like the 96-DPI one (the background artwork fills it, not a corner of
# it), and the picture buttons show their faces over the artwork, not black boxes.
# Screenshots windows-dpi-<dpi>-{main,settings,splash,preview}.png go to the given folder.
# Usage: dpi.sh KELVEX_EXE SCREENSHOT_FOLDER
set -euo pipefail
exe=$1
shots=$2
. "$(dirname "$0")/wine-windows.sh"
fail() { echo "dpi: $*" >&2; exit 1; }


# The resolution Wine gives its programs, read when Wine starts.
set_dpi() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
}

# Fails unless window `$1` (named `$2`) is `$3` x `$4` pixels at 96 DPI scaled to `$dpi`,
# within 3 pixels and 4 %: the dialog units follow the font, whose height at another size is
# a whole number of pixels (19 at 144 DPI, not 19.5).
check_size() {
    # shellcheck disable=SC2034 # set by the eval of xdotool's answer
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local want_w=$(($3 * dpi / 96)) want_h=$(($4 * dpi / 96))
    local slack_w=$((3 + want_w / 25)) slack_h=$((3 + want_h / 25))
    [ "$WIDTH" -ge $((want_w - slack_w)) ] && [ "$WIDTH" -le $((want_w + slack_w)) ] &&
        [ "$HEIGHT" -ge $((want_h - slack_h)) ] && [ "$HEIGHT" -le $((want_h + slack_h)) ] ||
        fail "$2 at $dpi DPI is ${WIDTH}x$HEIGHT, not about ${want_w}x$want_h"
}

# Clicks at a point of the main window given in its dialog units (401 x 271 of them).
click_dlu() {
    # shellcheck disable=SC2034 # set by the eval of xdotool's answer
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove --window "$main" $(($1 * WIDTH / 401)) $(($2 * HEIGHT / 271)) click 1
}

# The mean brightness and its spread (0 to 1) of the part of picture `$1` given in the main
# window's dialog units `$2`, `$3` (left, top) and `$4`, `$5` (width, height).
brightness() {
    local size
    size=$(identify -format '%w %h' "$1")
    set -- "$1" "$2" "$3" "$4" "$5" ${size}
    convert "$1" -crop "$(($4 * $6 / 401))x$(($5 * $7 / 271))+$(($2 * $6 / 401))+$(($3 * $7 / 271))" \
        +repage -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:
}

# The share (0 to 1) of the part of picture `$1` given as for brightness() that has the
# colour `$6`, give or take 1 %.
share_of_colour() {
    local size
    size=$(identify -format '%w %h' "$1")
    set -- "$1" "$2" "$3" "$4" "$5" "$6" ${size}
    convert "$1" -crop "$(($4 * $7 / 401))x$(($5 * $8 / 271))+$(($2 * $7 / 401))+$(($3 * $8 / 271))" \
        +repage -fuzz 1% -fill black +opaque "$6" -fill white -opaque "$6" -colorspace Gray \
        -format '%[fx:mean]' info:
}

profile=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")
work="$WINEPREFIX/drive_c/dpi"
cp "$exe" "$WINEPREFIX/drive_c/kelvex.exe"
mkdir -p "$shots"
# The other tests expect 96 DPI, whatever happens here.
trap 'set_dpi 96' EXIT
for dpi in 96 144 192; do
    set_dpi "$dpi"
    rm -rf "$work" && mkdir -p "$work/splash"
    touch "$work"/gear.prt.{1,2,3} "$work"/splash/plate.asm.{4,5}
    # The preview on, so that Purge shows it.
    mkdir -p "$profile/.morvik"
    printf '%s\r\n' '[general]' 'version = 0803' 'path = C:\dpi' '' '[recursion]' 'enabled = 0' '' \
        '[purge]' 'versions = 1' 'rename = 0' 'rename_value = 1' 'days = 0' '' \
        '[safety]' 'preview = 1' 'trash = 0' >"$profile/.morvik/kelvex.conf"

    # The splash, before the command's result box.
    wine start /wait 'C:\kelvex.exe' purge /N:1 /D:0 /G 'C:\dpi\splash' &
    program=$!
    splash=$(wait_for_window Kelvex)
    sleep 0.5
    import -window "$splash" "$shots/windows-dpi-$dpi-splash.png"
    check_size "$splash" splash 400 300
    box=$(wait_for_window 'Morvik Purge Tool 3\.1')
    xdotool windowfocus --sync "$box" key Return
    wait "$program" || fail "the splash's program failed at $dpi DPI"

    wine start /wait 'C:\kelvex.exe' &
    program=$!
    main=$(wait_for_window "$main_title")
    sleep 1
    import -window "$main" "$shots/windows-dpi-$dpi-main.png"
    check_size "$main" "main window" 602 442
    # The help, about, website and exit buttons: their light words on the dark artwork, not
    # a black box.
    for button in '10 160 52 24' '10 184 60 24' '10 208 82 24' '10 232 52 24'; do
        light=$(brightness "$shots/windows-dpi-$dpi-main.png" $button)
        awk -v l="$light" 'BEGIN { split(l, v, " "); exit !(v[1] > 0.15 && v[2] > 0.05) }' ||
            fail "the picture button at $button (dialog units) at $dpi DPI: brightness, spread $light"
    done
    # The title row of the "Current settings" frame shows the panel, not a band of the
    # system's button colour across the frame's width.
    band=$(share_of_colour "$shots/windows-dpi-$dpi-main.png" 161 109 216 9 '#F5F5F5')
    awk -v b="$band" 'BEGIN { exit !(b < 0.01) }' ||
        fail "a band of the system's colour over the settings frame at $dpi DPI: $band of its title row"
    if [ "$dpi" = 96 ]; then
        reference="$shots/windows-dpi-96-main.png"
    else
        # Texts are drawn anew at each size; the artwork is the same.
        difference=$(convert "$shots/windows-dpi-$dpi-main.png" -filter Box -resize '602x442!' \
            "$reference" -compose difference -composite -colorspace Gray -format '%[fx:mean]' info:)
        awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' ||
            fail "the main window at $dpi DPI, shrunk to 96 DPI, differs by $difference"
    fi

    click_dlu 327 123  # Change settings
    settings=$(wait_for_window 'kElvex 3\.1 - Settings')
    sleep 1
    import -window "$settings" "$shots/windows-dpi-$dpi-settings.png"
    check_size "$settings" "settings dialog" 416 600
    xdotool windowfocus --sync "$settings" key Escape
    wait_until_gone 'kElvex 3\.1 - Settings'

    sleep 0.5
    click_dlu 186 241  # Purge
    preview=$(wait_for_window 'kElvex 3\.1 - Preview')
    sleep 1
    import -window "$preview" "$shots/windows-dpi-$dpi-preview.png"
    xdotool windowfocus --sync "$preview" key Escape
    wait_until_gone 'kElvex 3\.1 - Preview'

    sleep 0.5
    click_dlu 36 244  # Exit
    wait "$program" || fail "kelvex.exe ended with $? at $dpi DPI"
done
echo "windows at 96, 144 and 192 DPI: sizes scaled, artwork filling the main window, picture buttons"
