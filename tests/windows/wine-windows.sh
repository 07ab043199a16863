# Sourced by the window tests under Wine: finding Wine's windows on the virtual display.

# Waits until a window of that exact title shows (up to 30 s); prints its id.
wait_for_window() {
    local id
    for _ in $(seq 150); do
        if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    echo "no window \"$1\"" >&2
    return 1
}

# Waits until no window of that exact title shows (up to 30 s).
wait_until_gone() {
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    echo "window \"$1\" stays" >&2
    return 1
}

main_title='kElvex 3\.1 - The Tool to purge Pro/ENGINEER files'
preview_title='kElvex 3\.1 - Preview'
box_title='Morvik Purge Tool 3\.1'

# Ends every Wine program an earlier test left open, so that none takes the clicks.
restart_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# The Windows user's profile folder, as a Linux path.
wine_profile() {
    winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')"
}

# Writes the settings file into the profile folder $profile, one argument a line, with the
# line ends of Windows.
write_settings() {
    mkdir -p "$profile/.morvik"
    printf '%s\r\n' "$@" >"$profile/.morvik/kelvex.conf"
}

# Starts a copy of the program ($1) as C:\kelvex.exe and waits for its main window: sets
# $program (the Wine process) and $main (the window).
start_main_window() {
    cp "$1" "$WINEPREFIX/drive_c/kelvex.exe"
    wine start /wait 'C:\kelvex.exe' &
    program=$!
    main=$(wait_for_window "$main_title")
}

# Clicks at a point of the main window given in dialog units (6 x 13 pixel base units).
click_dlu() {
    xdotool mousemove --window "$main" $(($1 * 6 / 4)) $(($2 * 13 / 8)) click 1
}
