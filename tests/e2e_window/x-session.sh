# Shared by the window-mode drivers (sourced): a virtual X display of their own, waiting for
# windows by title, and cleaning up. The sourcing script sets `pid` to the program's id.

pid=""
server=""
scratch=$(mktemp -d)
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    # The server is waited for: one still shutting down holds the display's sockets, and the
    # next test's server, given the same number, would lose its first clients to it.
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 1" TERM INT

fail() {
    echo "window mode: $*" >&2
    exit 1
}

# The X server picks a free display itself and names it: parallel runs never meet on one
# display, as guessed numbers (xvfb-run -a) can.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    server=$!
    for _ in $(seq 100); do
        # Named, and answering: a server of another run that just ended on the same number
        # can still hold its socket for a moment, and the program's connection would fail.
        if grep -q '^[0-9]*$' "$scratch/display" 2>/dev/null && [ -s "$scratch/display" ] &&
            DISPLAY=":$(cat "$scratch/display")" xdotool getdisplaygeometry >/dev/null 2>&1; then
            export DISPLAY=":$(cat "$scratch/display")"
            return 0
        fi
        sleep 0.1
    done
    cat "$scratch/xvfb.log" >&2
    return 1
}

# The id of the visible window whose title matches, waiting up to ten seconds for it.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

wait_until_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

press_enter_in() {
    xdotool windowfocus --sync "$1" && sleep 0.2 && xdotool key Return
}

# Waits for the program to end after its last window closed; fails unless it ended with 0.
wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program went on after its window closed"
    wait "$pid" || fail "the program ended with status $?"
    pid=""
}

# Clicks Purge in the main window, answers its report with Enter and clicks Exit.
purge_then_exit() {
    xdotool mousemove --window "$main" "$purge_x" "$purge_y" click 1 || fail "could not click Purge"
    report=$(wait_for_window "$report_title") || fail "no report after Purge"
    press_enter_in "$report" || fail "could not close the report"
    wait_until_gone "$report_title" || fail "the report stayed open"

    xdotool windowfocus --sync "$main"
    xdotool mousemove --window "$main" "$exit_x" "$exit_y" click 1 || fail "could not click Exit"
}

# Pixel centres of the main dialog's controls (their template rectangles in dialog units
# at 6 x 13 pixels per 4 x 8 units).
field_x=427 field_y=151
purge_x=279 purge_y=392
exit_x=54 exit_y=396
main_title='^kElvex 3\.1 - The Tool to purge Pro/ENGINEER files$'
report_title='^Morvik Purge Tool 3\.1$'
