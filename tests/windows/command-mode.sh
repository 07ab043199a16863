#!/usr/bin/env bash
# kelvex.exe in command mode under Wine, headless, on real folders of the Wine drive C:.
# Run by tools/test-windows.sh with WINEPREFIX set. Usage: command-mode.sh KELVEX_EXE
set -euo pipefail
exe=$1
drive="$WINEPREFIX/drive_c"
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Runs the program; its standard output, standard error and status land in $out, $err, $status.
run() {
    status=0
    wine "$exe" "$@" >"$drive/out" 2>"$drive/err" || status=$?
    out=$(cat "$drive/out")
    err=$(cat "$drive/err")
}

expect_left() {  # folder (below C:), then the names that must be left, sorted
    local folder=$1
    shift
    local left
    left=$(cd "$drive/$folder" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
    local want
    want=$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')
    [ "$left" = "$want" ] || fail "$folder: left [$left], expected [$want]"
}

fresh() {
    rm -rf "${drive:?}/$1" && mkdir -p "$drive/$1"
}

# Help and a rejected command line.
# /? prints the usage text byte for byte, with its carriage return after "Usage:".
run /?
[ "$status" -eq 0 ] && [[ "$out" == Usage:$'\n\r\n'* || "$out" == Usage:$'\r\n\r\r\n'* ]] ||
    fail "/? gave $status: $out"
run --version
[ "$status" -eq 0 ] && [ "$out" = "kelvex 3.1" ] || fail "--version gave $status: $out"
run purge /N:1 'C:\missing'
[ "$status" -eq 2 ] && [[ "$err" == *"no such directory"*Usage:* ]] || fail "a bad command line gave $status: $err"
# A refused command line says why on its first line, before the usage text.
run --frobnicate
[ "$status" -eq 2 ] && [[ "$err" == "kelvex: unknown option '--frobnicate'"$'\n'Usage:* ]] ||
    fail "--frobnicate gave $status: $err"
run purge /N:3
[ "$status" -eq 2 ] && [[ "$err" == "kelvex: the directory is missing"$'\n'Usage:* ]] ||
    fail "a forgotten directory gave $status: $err"
# --help: the usage text Windows users know, with the switches it lacks among its own, in
# Windows words, and no line that holds a lone carriage return.
run --help
help=${out//$'\r\n'/$'\n'}
[ "$status" -eq 0 ] && [[ "$help" != *$'\r'* ]] &&
    [[ "$help" == Usage:$'\n\n'*"/R /G /L /T"*"/G /L /T"*"Move to the Recycle Bin instead of deleting"*Examples:*c:\\work*--version* ]] ||
    fail "--help gave $status: $out"

# Purge with days: the day rule keeps what was written on the newest file's day and the day
# before, the number rule the highest version.
fresh days
touch -d '2026-03-10 10:00' "$drive/days/gear.prt.5"
touch -d '2026-03-09 23:00' "$drive/days/gear.prt.4"
touch -d '2026-03-08 12:00' "$drive/days/gear.prt.3"
touch -d '2026-03-01 12:00' "$drive/days/gear.prt.2"
run purge /N:1 /D:2 /G 'C:\days'
[ "$out" = $'Purge command completed successfully.\nResult: purged 2 files.' ] || fail "days: $out"
expect_left days gear.prt.4 gear.prt.5

# Non-ASCII names, a read-only old version, a tree with /R, a folder name with blanks.
fresh 'My Parts'
mkdir -p "$drive/My Parts/sub"
touch "$drive/My Parts/"{Größe.prt.1,Größe.prt.3,部品.prt.1,部品.prt.2,a.asm.1,a.asm.2}
touch "$drive/My Parts/sub/"{b.drw.1,b.drw.2}
chmod a-w "$drive/My Parts/a.asm.1"  # Wine shows it as read-only
run purge /N:1 /D:0 /R /G 'C:\My Parts'
[ "$out" = $'Purge command completed successfully.\nResult: purged 4 files.' ] || fail "tree: $out"
expect_left 'My Parts' Größe.prt.3 部品.prt.2 a.asm.2 sub sub/b.drw.2

# A folder named with letters beyond ASCII, given on the command line.
fresh 'Größe 部品'
touch "$drive/Größe 部品/"{x.prt.1,x.prt.2}
run purge /N:1 /D:0 'C:\Größe 部品'
[ "$status" -eq 0 ] || fail "non-ASCII folder argument gave $status"
expect_left 'Größe 部品' x.prt.2

# A path longer than 260 characters, given whole and reached by /R from above.
long=deep
for i in 1 2 3 4 5 6; do long="$long/$(printf 'folder%02d-%040d' "$i" 0)"; done
fresh deep
mkdir -p "$drive/$long"
touch "$drive/$long/"{c.prt.1,c.prt.2,c.prt.3}
windows_long="C:\\${long//\//\\}"
[ ${#windows_long} -gt 260 ] || fail "the long path has only ${#windows_long} characters"
run purge /N:2 /D:0 "$windows_long"
expect_left "$long" c.prt.2 c.prt.3
run purge /N:1 /D:0 /R 'C:\deep'
[ -e "$drive/$long/c.prt.3" ] && [ ! -e "$drive/$long/c.prt.2" ] || fail "/R did not reach the long path"

# Trail files in the whole tree; other files untouched.
fresh trail
mkdir -p "$drive/trail/sub"
touch "$drive/trail/"{trail.txt.1,trail.txt.2,trail.txt.3,trail.txt,part.prt.1,part.prt.2}
touch "$drive/trail/sub/"{trail.txt.7,trail.txt.8}
run trail /N:1 /G 'C:\trail'
[ "$out" = $'TrailPurge command completed successfully.\nResult: purged 3 trailfiles.' ] ||
    fail "trail: $out"
expect_left trail part.prt.1 part.prt.2 sub sub/trail.txt.8 trail.txt trail.txt.3

# Delete by extension, with letter case, in the tree.
fresh delete
mkdir -p "$drive/delete/sub" "$drive/delete/dir.bom"
touch "$drive/delete/"{a.bom,B.BOM,c.log,notes.txt.3} "$drive/delete/sub/d.bom"
run delete /E:bom,log /R /G 'C:\delete'
[ "$out" = $'Delete command completed successfully.\nResult: deleted 3 files.' ] || fail "delete: $out"
expect_left delete B.BOM dir.bom notes.txt.3 sub

# /T: the old versions go to the Recycle Bin, which Wine keeps as the freedesktop.org trash
# of $XDG_DATA_HOME (a fresh one here); each keeps its attributes there (a.prt.1 read-only,
# the others not).
fresh data
trash="$drive/data/Trash"
fresh bin
mkdir -p "$drive/bin/sub folder"
touch "$drive/bin/"{a.prt.1,a.prt.2,a.prt.3,"it's here.prt.1","it's here.prt.2"}
touch "$drive/bin/sub folder/"{c.drw.1,c.drw.2}
chmod a-w "$drive/bin/a.prt.1"
XDG_DATA_HOME="$drive/data" run purge /N:1 /D:0 /R /T /G 'C:\bin'
binned=(a.prt.2 "it's here.prt.1" c.drw.1)
if [ "$(id -u)" -eq 0 ]; then
    binned+=(a.prt.1)
    [ "$out" = $'Purge command completed successfully.\nResult: purged 4 files.\n4 files went to the Recycle Bin.' ] &&
        [ "$status" -eq 0 ] || fail "trash: $status $out $err"
    expect_left bin a.prt.3 "it's here.prt.2" "sub folder" "sub folder/c.drw.2"
    [ "$(stat -c %a "$trash/files/a.prt.1")" = 444 ] || fail "trash: a.prt.1 lost its read-only mark"
else
    # Wine's Recycle Bin takes no read-only file from an ordinary user: it stays, whole, and
    # is named with the reason.
    [ "$out" = $'Purge command completed successfully.\nResult: purged 3 files.\n3 files went to the Recycle Bin.' ] &&
        [ "$err" = $'1 file could not be moved to the Recycle Bin:\n  C:\\bin\\a.prt.1  (permission denied)' ] &&
        [ "$status" -eq 1 ] || fail "trash: $status $out $err"
    expect_left bin a.prt.1 a.prt.3 "it's here.prt.2" "sub folder" "sub folder/c.drw.2"
    [ "$(stat -c %a "$drive/bin/a.prt.1")" = 444 ] || fail "trash: a.prt.1 lost its read-only mark"
fi
for name in "${binned[@]}"; do
    [ -f "$trash/files/$name" ] || fail "trash: $name is not in the bin"
done
grep -qx 'Path=.*/c:/bin/it%27s%20here.prt.1' "$trash/info/it's here.prt.1.trashinfo" ||
    fail "trash: the record does not name where it's here.prt.1 came from"
grep -qx 'Path=.*/c:/bin/sub%20folder/c.drw.1' "$trash/info/c.drw.1.trashinfo" ||
    fail "trash: the record does not name where c.drw.1 came from"
[ "$(stat -c %a "$trash/files/a.prt.2")" = 644 ] ||
    fail "trash: attributes changed: $(stat -c %a "$trash/files/a.prt.2")"

# Without a Recycle Bin the shell would delete for good, without asking: the files stay,
# unchanged, and are said to have stayed.
fresh nobin
touch "$drive/nobin/"{b.prt.1,b.prt.2,b.prt.3}
: >"$drive/not-a-folder"
XDG_DATA_HOME="$drive/not-a-folder/data" run purge /N:1 /D:0 /T /G 'C:\nobin'
[ "$status" -eq 1 ] && [[ "$err" == "2 files could not be moved to the Recycle Bin:"*"(no Recycle Bin on its drive)"* ]] ||
    fail "no bin: $status $err"
[[ "$out" == *"purged 0 files."* ]] || fail "no bin: $out"
expect_left nobin b.prt.1 b.prt.2 b.prt.3
[ "$(stat -c %a "$drive/nobin/b.prt.1")" = 644 ] || fail "no bin: b.prt.1 was left read-only"

# A folder whose name ends in a dot, beside one named without it: the shell would read the
# path of the old version as the neighbour's, whose only version would go in its place. Nothing
# goes to the bin; the old version stays, and says why. Without the neighbour, the same.
fresh sib
fresh sib-data
mkdir -p "$drive/sib/dotdir." "$drive/sib/dotdir"
touch "$drive/sib/dotdir./"{a.prt.1,a.prt.2} "$drive/sib/dotdir/a.prt.1"
XDG_DATA_HOME="$drive/sib-data" run purge /N:1 /D:0 /R /T /G 'C:\sib'
[ "$status" -eq 1 ] &&
    [ "$err" = $'1 file could not be moved to the Recycle Bin:\n  C:\\sib\\dotdir.\\a.prt.1  (its folder\'s name cannot be passed to the Recycle Bin)' ] ||
    fail "dot folder: $status $err"
expect_left sib dotdir dotdir/a.prt.1 dotdir. dotdir./a.prt.1 dotdir./a.prt.2
rm -r "$drive/sib/dotdir"
XDG_DATA_HOME="$drive/sib-data" run purge /N:1 /D:0 /R /T /G 'C:\sib'
[ "$status" -eq 1 ] && [[ "$err" == *"(its folder's name cannot be passed to the Recycle Bin)" ]] ||
    fail "dot folder alone: $status $err"
expect_left sib dotdir. dotdir./a.prt.1 dotdir./a.prt.2
[ -z "$(ls -A "$drive/sib-data/Trash/files" 2>/dev/null)" ] || fail "dot folder: the bin holds $(ls "$drive/sib-data/Trash/files")"

# A drive on another file system than the Recycle Bin: Wine would reach its bin by a copy and
# then a deletion of the original, which the program does not let happen. The file stays,
# whole and writable, and the bin holds no copy of it.
other=$(mktemp -d /dev/shm/kelvex-drive.XXXXXX 2>/dev/null || true)
trap '[ -z "$other" ] || rm -rf "$other"' EXIT
if [ -n "$other" ] && [ "$(stat -c %d "$other")" != "$(stat -c %d "$drive")" ]; then
    ln -sfn "$other" "$WINEPREFIX/dosdevices/t:"
    mkdir "$other/parts"
    head -c 5000000 /dev/zero >"$other/parts/big.prt.1"
    touch "$other/parts/big.prt.2"
    fresh other-data
    XDG_DATA_HOME="$drive/other-data" run purge /N:1 /D:0 /T /G 'T:\parts'
    [ "$status" -eq 1 ] &&
        [ "$err" = $'1 file could not be moved to the Recycle Bin:\n  T:\\parts\\big.prt.1  (no Recycle Bin on its drive)' ] ||
        fail "other file system: $status $err"
    [ "$(stat -c '%a %s' "$other/parts/big.prt.1")" = '644 5000000' ] ||
        fail "other file system: big.prt.1 is now $(stat -c '%a %s' "$other/parts/big.prt.1")"
    for bin in "$drive/other-data/Trash/files" "$HOME/.local/share/Trash/files"; do
        copies=$(find "$bin" -name 'big.prt.1*' 2>/dev/null || true)
        [ -z "$copies" ] || fail "other file system: the bin holds $copies"
    done
    rm "$WINEPREFIX/dosdevices/t:"
else
    echo "no file system apart from the Recycle Bin's (/dev/shm): that case is left out"
fi

# A name with a final dot is read by the shell as the name without it: "x.prt.1." must not
# send the kept x.prt.1 to the bin in its place. It stays.
fresh dots
touch "$drive/dots/"{x.prt.1,x.prt.1.,x.prt.2}
XDG_DATA_HOME="$drive/data" run purge /N:2 /D:0 /T 'C:\dots'
[[ "$err" == "1 file could not be moved to the Recycle Bin:"* ]] || fail "dots: $err"
expect_left dots x.prt.1 x.prt.1. x.prt.2

# /L lists as a Windows user reads paths, and removes nothing.
fresh 'list me'
touch "$drive/list me/"{c.prt.1,c.prt.2,"it's.prt.1","it's.prt.2"}
run purge /N:1 /D:0 /L 'C:\list me'
[ "$out" = $'remove \'C:\\list me\\c.prt.1\'  (older version)\nremove \'C:\\list me\\it\'\'s.prt.1\'  (older version)\n2 files, 0 bytes, in 1 folder; nothing was removed.' ] ||
    fail "listing: $out"
expect_left 'list me' c.prt.1 c.prt.2 "it's.prt.1" "it's.prt.2"

# A Recycle Bin, a share's trash and a protected folder in the tree: no run enters them, /L
# names each once, and a directory inside one is refused.
fresh kept
touch "$drive/kept/"{w.prt.1,w.prt.2}
mkdir -p "$drive/kept/"{'$RECYCLE.BIN/S-1-5-21','$Recycle.Bin',.Trash-1000/files,released}
touch "$drive/kept/\$RECYCLE.BIN/S-1-5-21/"{gear.prt.1,gear.prt.2} "$drive/kept/\$Recycle.Bin/"{h.prt.1,h.prt.2}
touch "$drive/kept/.Trash-1000/files/"{b.prt.1,b.prt.2} "$drive/kept/released/"{.kelvexkeep,v.prt.1,v.prt.2}
kept_tree=$(cd "$drive/kept" && find . | LC_ALL=C sort)
run purge /N:1 /D:0 /R /L 'C:\kept'
[ "$status" -eq 0 ] && [ "$out" = $'remove C:\\kept\\w.prt.1  (older version)\nskip \'C:\\kept\\$RECYCLE.BIN\'  (a Recycle Bin folder)\nskip \'C:\\kept\\$Recycle.Bin\'  (a Recycle Bin folder)\nskip C:\\kept\\.Trash-1000  (a Recycle Bin folder)\nskip C:\\kept\\released  (protected by .kelvexkeep)\n1 file, 0 bytes, in 1 folder; nothing was removed.' ] ||
    fail "kept folders listed: $status $out"
[ "$kept_tree" = "$(cd "$drive/kept" && find . | LC_ALL=C sort)" ] || fail "kept folders: /L changed the tree"
XDG_DATA_HOME="$drive/data" run purge /N:1 /D:0 /R /T /G 'C:\kept'
[ "$status" -eq 0 ] && [[ "$out" == *"purged 1 files."* ]] || fail "kept folders, /T: $status $out $err"
run purge /N:1 /D:0 /R /G 'C:\kept'
[ "$status" -eq 0 ] || fail "kept folders: $status $err"
for kept in '$RECYCLE.BIN/S-1-5-21/gear.prt.1' '$Recycle.Bin/h.prt.1' .Trash-1000/files/b.prt.1 released/v.prt.1; do
    [ -e "$drive/kept/$kept" ] || fail "kept folders: $kept was removed"
done
run purge /N:1 /D:0 /R 'C:\kept\$RECYCLE.BIN\S-1-5-21'
[ "$status" -eq 2 ] && [[ "$err" == *"inside the Recycle Bin folder"*"no run enters it"* ]] || fail "a directory in the bin: $status $err"

[ "$failures" -eq 0 ] || exit 1
echo "command mode under Wine: all cases passed"
