#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, then ends the display's X server and waits
# until it is gone; exits with the command's status. The server picks a free display number
# itself and names it (-displayfd), so two runs never share one, as numbers guessed by
# `xvfb-run -a` can; and as the server is waited for, none still shutting down holds the
# number of the display a next run is given.
# Usage: on-virtual-display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -euo pipefail
screen=$1
shift

scratch=$(mktemp -d)
server=""
end_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap end_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
# Named, and answering clients.
display=""
for _ in $(seq 100); do
    if grep -qx '[0-9][0-9]*' "$scratch/display" 2>/dev/null &&
        DISPLAY=":$(cat "$scratch/display")" xdotool getdisplaygeometry >/dev/null 2>&1; then
        display=":$(cat "$scratch/display")"
        break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "on-virtual-display: no X server answered" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
export DISPLAY=$display

status=0
"$@" || status=$?
exit "$status"
