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
