#!/usr/bin/env bash
# Builds kelvex.exe and the core tests for Windows with MinGW-w64 into build-windows/ and
# runs them under Wine: the command mode and the download headless, then the test programs
# and the windows on a virtual display. The Wine prefix and the home folder Wine works in are
# made afresh once per run, inside the build folder: nothing reaches the user's own home.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --windows

build=build-windows
cmake -S . -B "$build" --toolchain cmake/mingw-w64-x86_64.cmake -DKELVEX_QT=OFF \
      -DKELVEX_TESTS=ON -DKELVEX_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The Linux side of the settings files exchanged with kelvex.exe.
cmake -S . -B "$build/linux" -DKELVEX_QT=OFF -DKELVEX_TESTS=ON >/dev/null
cmake --build "$build/linux" --target settings_exchange -j"$(nproc)"

# No menu entries or file associations of Wine's in any desktop, not even the tests' own.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8  # Wine hands the arguments over as UTF-8 text
wineserver -k 2>/dev/null || true
# Wine 8 keeps the Recycle Bin in $HOME/.local/share/Trash whatever XDG_DATA_HOME says, and
# only when $HOME/.local/share exists: a home of the tests' own, with that folder in it.
export HOME="$PWD/$build/home"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
export XDG_DATA_HOME="$HOME/.local/share"
rm -rf "$WINEPREFIX" "$HOME" "$build/wine-data"
mkdir -p "$XDG_DATA_HOME"
# The tests use the Wine prefix's own user, profile and registry; nothing outside it.
trap 'wineserver -k 2>/dev/null || true' EXIT

(
    unset DISPLAY WAYLAND_DISPLAY
    wineboot -i >/dev/null 2>&1
    # Wine marks names that begin with a dot hidden (ShowDotFiles stays unset): the settings
    # folder ".morvik" is then a hidden folder, which the program must take as it is.
    # A drive of the network type, as a mapped share is: N: on a folder of the build.
    mkdir -p "$build/network-share"
    ln -sfn "$PWD/$build/network-share" "$WINEPREFIX/dosdevices/n:"
    wine reg add 'HKLM\Software\Wine\Drives' /v n: /d network /f >/dev/null
    wineserver -w  # the drive types are read when Wine starts
    echo "== command mode under Wine"
    tests/windows/command-mode.sh "$build/kelvex.exe"
    echo "== the Windows download"
    tests/windows/package.sh "$build"
    echo "== the Windows installer"
    tests/windows/installer.sh "$build"
)
# The Explorer verb's test copies the program and runs it as Explorer would.
KELVEX_EXE=$(winepath -w "$build/kelvex.exe")
export KELVEX_EXE KELVEX_NETWORK_DRIVE=N:
# The desktop started without a display serves no windows: the next session starts afresh
# (after every Wine process so far, winepath's too, has ended).
wineserver -w

# A command on a virtual display of its own; every Wine process ends with it, before the
# display's X server does, so none is left talking to a display that is gone.
on_display() {
    local screen=$1
    shift
    tools/on-virtual-display.sh "$screen" bash -c \
        'status=0; "$@" || status=$?; wineserver -k 2>/dev/null; wineserver -w; exit $status' \
        - "$@"
}

# The test programs make native dialogs, so they run on the virtual display too.
echo "== test programs, splash, result box, window mode, settings and picker under Wine on a virtual display"
mkdir -p "$build/screenshots"
on_display 1024x768x24 bash -c '
    set -e
    for program in "$1"/tests/test_*.exe; do
        echo "== ${program##*/} under Wine"
        wine "$program" --gtest_brief=1
    done
    tests/windows/result-box.sh "$1/kelvex.exe" "$1/screenshots"
    tests/windows/window-mode.sh "$1/kelvex.exe" "$1/screenshots"
    tests/windows/settings-exchange.sh "$1/kelvex.exe" "$1/tests/settings_exchange.exe" \
        "$1/linux/tests/settings_exchange"
    tests/windows/settings-and-picker.sh "$1/kelvex.exe" "$1/screenshots"
    tests/windows/preview.sh "$1/kelvex.exe" "$1/screenshots"
    tests/windows/previewed-run.sh "$1/kelvex.exe" "$1/screenshots"
    tests/windows/long-run.sh "$1/kelvex.exe" "$1/tests/send-console-event.exe" "$1/screenshots"
' - "$build" || status=$?
# The windows at 96, 144 and 192 DPI, on a display where the largest of them fits whole.
if [ -z "${status:-}" ]; then
    echo "== the windows at 96, 144 and 192 DPI under Wine on a virtual display"
    on_display 2048x1536x24 tests/windows/dpi.sh "$build/kelvex.exe" "$build/screenshots" ||
        status=$?
fi
wineserver -k 2>/dev/null || true
exit "${status:-0}"
