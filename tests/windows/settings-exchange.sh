#!/usr/bin/env bash
# Under Wine on a virtual display (run by tools/test-windows.sh): a settings
# file carried between the two systems comes back byte for byte, every setting changed from
# its default and the working directory beyond ASCII. The Windows build's settings layer
# writes the file, the Linux build reads it and writes it again; the Linux build's file is the
# one kelvex.exe starts with, and committing the working directory (Return in the field) makes
# kelvex.exe write it again, which the Linux build then reads and writes once more.
# Usage: settings-exchange.sh KELVEX_EXE WINDOWS_SETTINGS_EXCHANGE LINUX_SETTINGS_EXCHANGE
set -euo pipefail
exe=$1
windows=$2
linux=$3
. "$(dirname "$0")/wine-windows.sh"
fail() { echo "settings exchange: $*" >&2; exit 1; }
same() {  # file, file, what they are
    cmp "$1" "$2" >&2 || fail "$3 differ"
}

folder="$WINEPREFIX/drive_c/exchange"
rm -rf "$folder" && mkdir -p "$folder"
wine "$windows" write 'C:\exchange\windows.conf'
"$linux" write "$folder/linux.conf"
same "$folder/windows.conf" "$folder/linux.conf" "the files the two systems write"
"$linux" resave "$folder/windows.conf" "$folder/windows-then-linux.conf"
same "$folder/windows.conf" "$folder/windows-then-linux.conf" "the Windows file and the Linux one made from it"

# kelvex.exe starts with the Linux file; its working directory exists.
profile=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")
settings="$profile/.morvik/kelvex.conf"
rm -rf "$profile/.morvik" && mkdir -p "$profile/.morvik"
cp "$folder/linux.conf" "$settings"
touch -d @978307200 "$settings"  # so that its writing shows
mkdir -p "$WINEPREFIX/drive_c/Größe 部品/Work"
wine "$exe" >/dev/null 2>&1 &
program=$!
main=$(wait_for_window 'kElvex 3\.1 - The Tool to purge Pro/ENGINEER files')
# The field, at 280, 93 dialog units, then Return.
xdotool mousemove --window "$main" 420 151 click 1
xdotool key --window "$main" Return
for _ in $(seq 50); do
    [ "$(stat -c %Y "$settings")" -gt 978307200 ] && break
    sleep 0.2
done
[ "$(stat -c %Y "$settings")" -gt 978307200 ] || fail "kelvex.exe did not write the settings file"
xdotool key --window "$main" Escape
wait "$program" || fail "kelvex.exe ended with $?"
same "$folder/linux.conf" "$settings" "the Linux file and the one kelvex.exe wrote from it"
"$linux" resave "$settings" "$folder/kelvex-then-linux.conf"
same "$settings" "$folder/kelvex-then-linux.conf" "the file kelvex.exe wrote and the Linux one made from it"
echo "settings exchange: Windows to Linux and Linux to kelvex.exe to Linux, byte for byte"
