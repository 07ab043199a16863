#!/usr/bin/env bash
# The Windows download: `cpack -G ZIP` in the Windows build folder gives kelvex-3.1-win64.zip
# holding one folder with exactly kelvex.exe, README.txt and LICENSE.txt; the texts have
# Windows line ends and say what their sources say, the README what a Windows user needs;
# the packed program runs.
# Run by tools/test-windows.sh with WINEPREFIX set. Usage: package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

zip="$build/kelvex-3.1-win64.zip"
rm -f "$zip"
(cd "$build" && cpack -G ZIP >/dev/null)
[ -f "$zip" ] || { echo "FAILED: no $zip" >&2; exit 1; }

listing=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
want="kelvex-3.1-win64/LICENSE.txt kelvex-3.1-win64/README.txt kelvex-3.1-win64/kelvex.exe "
[ "$listing" = "$want" ] || fail "the zip holds [$listing], expected [$want]"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
folder="$unpacked/kelvex-3.1-win64"

# Every line of the texts ends in CR LF, and the README is the Windows one, line by line.
for text in README.txt LICENSE.txt; do
    [ -s "$folder/$text" ] || fail "$text is empty"
    if LC_ALL=C grep -q $'[^\r]$\|^$' "$folder/$text"; then fail "$text has a line without CR LF"; fi
done
sed 's/$/\r/' "$source_dir/packaging/windows/README.txt" | cmp -s - "$folder/README.txt" ||
    fail "README.txt is not packaging/windows/README.txt with Windows line ends"
# It is the Windows users' README: nothing of Linux set-up or Markdown, and what they need.
readme=$(tr -d '\r' <"$folder/README.txt")
for linux in 'apt-get' './kelvex.sh' '![' '```' '~/.morvik' 'sudo '; do
    [[ "$readme" != *"$linux"* ]] || fail "README.txt says [$linux]"
done
if LC_ALL=C grep -qi 'trash' <<<"$readme"; then fail "README.txt says trash, not Recycle Bin"; fi
for windows in 'msiexec /i kelvex-3.1-x64.msi /qn' 'ALLUSERS=1' 'msiexec /x' \
    'kelvex-3.1-win64.zip' '%USERPROFILE%\.morvik\kelvex.conf' 'c:\PurgeDirectory' \
    'Recycle Bin' 'start /wait kelvex.exe' 'echo %ERRORLEVEL%' '/L ' '/T ' \
    'Morvik Purge this Folder' 'kelvex.conf.old'; do
    [[ "$readme" == *"$windows"* ]] || fail "README.txt does not say [$windows]"
done
# The licence: the copyright file's copyright line, then its licence paragraph without the
# one-blank indent of that format, its " ." lines empty.
copyright="$source_dir/packaging/copyright"
licence=$(
    printf 'Copyright %s\n\n' "$(sed -n 's/^Copyright: //p' "$copyright")"
    tac "$copyright" | sed '/^License:/q' | tac | tail -n +2 | sed 's/^ //; s/^\.$//'
)
[ "$(tr -d '\r' <"$folder/LICENSE.txt")" = "$licence" ] ||
    fail "LICENSE.txt is not the licence of packaging/copyright"
[[ "$licence" == *$'notice,\n   this list of conditions'* ]] || fail "the licence lost its indent"

# The packed program is a 64-bit Windows program that runs on its own, stripped of its
# debugging sections.
exe="$folder/kelvex.exe"
pe_header=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')  # where the PE header starts
machine=$(od -An -tx2 -j$((pe_header + 4)) -N2 "$exe" | tr -d ' ')
[ "$(head -c 2 "$exe")" = MZ ] && [ "$machine" = 8664 ] || fail "kelvex.exe is no x86-64 Windows program"
[ "$(stat -c %s "$exe")" -lt "$(stat -c %s "$build/kelvex.exe")" ] ||
    fail "the packed kelvex.exe is not stripped"
version=$(WINEDEBUG=-all wine "$exe" --version 2>/dev/null | tr -d '\r') || true
[ "$version" = "kelvex 3.1" ] || fail "the packed kelvex.exe --version said [$version]"

if [ "$failures" -ne 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "the Windows download holds what it should"
