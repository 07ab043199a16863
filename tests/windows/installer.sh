#!/usr/bin/env bash
# The Windows installer kelvex-3.1-x64.msi: its tables as wixl wrote them, then under Wine
# a silent install for the user, the installed program at work, the same and a later
# version over it, a refused older one, an uninstall that leaves the user's settings, and
# the install for all users.
# Run by tools/test-windows.sh with WINEPREFIX set. Usage: installer.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
msi="$build/kelvex-3.1-x64.msi"
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$msi" ] || { echo "FAILED: no $msi" >&2; exit 1; }

# The verb's key exactly as the settings dialog writes it (one place states it).
verb=$(sed -n '/kExplorerVerbKey =/{n;s/^ *"\(.*\)";$/\1/p}' "$source_dir/src/settings/ExplorerVerb.h" |
       sed 's/\\\\/\\/g')
[[ "$verb" == 'Software\Classes\Directory\shell\'* ]] || { echo "FAILED: no verb key [$verb]" >&2; exit 1; }

# --- The tables.
tables=$(msiinfo tables "$msi" | tr -d '\r')
for table in Shortcut Registry Feature Upgrade Property Icon; do
    grep -qx "$table" <<<"$tables" || fail "no $table table"
done
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
expect_row() {  # table, the row's fields joined by tabs
    local table_name=$1 row=$2
    table "$table_name" | grep -qxF "$row" || fail "$table_name has no row [$row]"
}
property() { table Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }

tab=$'\t'
for pair in "ProductName=Kelvex" "ProductVersion=3.1.0" "Manufacturer=Daltren Morvik" \
            "UpgradeCode={3F5A8E52-6C1D-4B7E-9A3C-2D8E41F0B7A6}" "ARPPRODUCTICON=kelvex.ico"; do
    [ "$(property "${pair%%=*}")" = "${pair#*=}" ] || fail "property ${pair%%=*} is [$(property "${pair%%=*}")]"
done
# For the user who runs it unless ALLUSERS=1 is given; no administrator asked for.
[ -z "$(property ALLUSERS)" ] || fail "ALLUSERS is set in the package: $(property ALLUSERS)"
msiinfo suminfo "$msi" | grep -q '^Source: 10 ' || fail "the package asks for elevation: $(msiinfo suminfo "$msi" | grep ^Source)"
[ "$(property ARPSIZE)" -gt 100 ] || fail "ARPSIZE is [$(property ARPSIZE)]"

expect_row Feature "FolderMenuEntry${tab}${tab}Folder menu entry${tab}\"Morvik Purge this Folder\" in Explorer's menu of a folder.${tab}2${tab}1${tab}${tab}0"
expect_row Registry "$(table Registry | grep -F "$verb\\${tab}${tab}" | cut -f1)${tab}1${tab}$verb\\${tab}${tab}Morvik Purge this Folder${tab}FolderMenuEntry"
table Registry | grep -qF "${tab}1${tab}$verb\\${tab}EditFlags${tab}#x01000000${tab}FolderMenuEntry" ||
    fail "no binary EditFlags 01 00 00 00 on the verb"
table Registry | grep -qF "${tab}1${tab}$verb\\command\\${tab}${tab}\"[INSTALLDIR]kelvex.exe\" purge /N:1 /D:0 /G \"%1\"${tab}FolderMenuEntry" ||
    fail "no command of the verb"
table Shortcut | grep -qF "${tab}ProgramMenuFolder${tab}Kelvex${tab}StartMenuShortcut${tab}[INSTALLDIR]kelvex.exe${tab}" ||
    fail "no Start-menu shortcut"
table Shortcut | grep -qF "${tab}kelvex.ico${tab}" || fail "the shortcut has no icon"
expect_row Upgrade "{3F5A8E52-6C1D-4B7E-9A3C-2D8E41F0B7A6}${tab}${tab}3.1.0${tab}${tab}513${tab}${tab}WIX_UPGRADE_DETECTED"
expect_row Upgrade "{3F5A8E52-6C1D-4B7E-9A3C-2D8E41F0B7A6}${tab}3.1.0${tab}${tab}${tab}2${tab}${tab}WIX_DOWNGRADE_DETECTED"

# --- Under Wine.
# The folders Windows names by environment variables, in Unix paths.
mapfile -t folders < <(wine cmd /c 'echo %LOCALAPPDATA%& echo %APPDATA%& echo %ProgramData%& echo %ProgramFiles%& echo %USERPROFILE%' |
                       tr -d '\r' | sed 's/ *$//' | xargs -d '\n' winepath -u)
[ "${#folders[@]}" -eq 5 ] || { echo "FAILED: the folders of Windows: [${folders[*]}]" >&2; exit 1; }
local_programs="${folders[0]}/Programs"
user_menu="${folders[1]}/Microsoft/Windows/Start Menu/Programs"
common_menu="${folders[2]}/Microsoft/Windows/Start Menu/Programs"
program_files=${folders[3]}
settings="${folders[4]}/.morvik/kelvex.conf"
# A settings file of the user's, which no uninstall may touch; the prefix's own one (if
# any) is put back for the tests that follow.
mkdir -p "$(dirname "$settings")"
[ -e "$settings" ] && cp -p "$settings" "$work/settings.before"
trap 'if [ -e "$work/settings.before" ]; then cp -p "$work/settings.before" "$settings"; else rm -f "$settings"; fi
      rm -rf "$work"' EXIT
printf 'a setting of the user\r\n' >"$settings"
cp "$settings" "$work/settings"

# The registry as it stands, the uninstall entries of both hives and the verb, read by one
# run of Wine (each start of Wine costs seconds) into $work/registry.
{
    echo '@reg query "HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall" /s'
    echo '@reg query "HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall" /s'
    echo "@reg query \"HKCU\\$verb\" /s"
} | sed 's/$/\r/' >"$work/query.bat"
snapshot() {
    wine cmd /c "$(winepath -w "$work/query.bat")" 2>/dev/null | tr -d '\r' >"$work/registry" || true
}
# The values of one name in every key of the snapshot, with the key: "KEY<TAB>DATA".
values() {
    awk -v want="$1" '/^HKEY/ { key = $0 }
        /^    / { data = $0; sub(/^ +[^ ]+ +REG_[A-Z_]+ */, "", data)
                  name = $1; if ($1 == "(Default)") name = ""
                  if (name == want) print key "\t" data }' "$work/registry"
}
entry_values() {  # value name: that value of every Kelvex entry in Programs and Features
    values DisplayName | awk -F'\t' '$2 == "Kelvex" { print $1 }' | while read -r key; do
        values "$1" | awk -F'\t' -v key="$key" '$1 == key { print $2 }'
    done
}
entries() { entry_values DisplayVersion | tr '\n' ' '; }
entry_value() { entry_values "$1" | head -1; }
verb_value() {  # subkey ('' or \command), value name ('' for the default): its data
    values "$2" | awk -F'\t' -v key="HKEY_CURRENT_USER\\$verb$1" '$1 == key { print $2 }'
}
msiexec() {  # arguments; the exit status in $status
    status=0
    wine msiexec "$@" >/dev/null 2>&1 || status=$?
}
build_version() {  # version: a package of that version, built as the build builds its own
    cmake -D VERSION="$1" -D OUTPUT="$work/kelvex-$1-x64.msi" \
          -P "$build/src/win/make-installer.cmake" >/dev/null
}

expect_installed() {  # folder, start menus ('|' between two), version, verb (with, without)
    local folder=$1 menus=$2 version=$3 with_verb=$4
    snapshot
    for file in kelvex.exe README.txt LICENSE.txt; do
        [ -f "$folder/$file" ] || fail "$version: no $folder/$file"
    done
    cmp -s "$folder/README.txt" "$build/src/win/README.txt" || fail "$version: README.txt differs"
    local menu found=""
    while read -r -d '|' menu; do
        [ -f "$menu/Kelvex.lnk" ] && found=yes
    done <<<"$menus|"
    [ -n "$found" ] || fail "$version: no shortcut in $menus"
    [ "$(entries)" = "$version " ] || fail "$version: Programs and Features lists [$(entries)]"
    if [ "$with_verb" = without ]; then
        ! grep -q '^HKEY_CURRENT_USER.*Morvik_Purge' "$work/registry" || fail "$version: a verb not chosen"
        return
    fi
    local windows_folder
    windows_folder=$(winepath -w "$folder" | tr -d '\r')
    [ "$(verb_value '' '')" = "Morvik Purge this Folder" ] || fail "$version: verb text [$(verb_value '' '')]"
    grep -qE '^ +EditFlags +REG_BINARY +01000000$' "$work/registry" || fail "$version: EditFlags is not binary 01000000"
    [ "$(verb_value '\command' '')" = "\"$windows_folder\\kelvex.exe\" purge /N:1 /D:0 /G \"%1\"" ] ||
        fail "$version: verb command [$(verb_value '\command' '')]"
}
expect_removed() {  # folder, start menus ('|' between two), what
    snapshot
    [ ! -e "$1" ] || fail "$3: $1 is left: $(ls -A "$1")"
    local menu
    while read -r -d '|' menu; do
        [ ! -e "$menu/Kelvex.lnk" ] || fail "$3: the shortcut is left in $menu"
    done <<<"$2|"
    [ -z "$(entries)" ] || fail "$3: Programs and Features still lists [$(entries)]"
    ! grep -q '^HKEY_CURRENT_USER.*Morvik_Purge' "$work/registry" || fail "$3: the verb is left"
    cmp -s "$settings" "$work/settings" || fail "$3: the user's settings file changed or went"
}

echo "install for the user"
msiexec /i "$(winepath -w "$msi")" /qn
[ "$status" -eq 0 ] || fail "the silent install ended with $status"
expect_installed "$local_programs/Kelvex" "$user_menu" 3.1.0 with
[ "$(entry_value Publisher)" = "Daltren Morvik" ] || fail "publisher [$(entry_value Publisher)]"
[ "$(entry_value ReadMe)" = "$(winepath -w "$local_programs/Kelvex" | tr -d '\r')\\README.txt" ] ||
    fail "readme link [$(entry_value ReadMe)]"
[ -n "$(entry_value URLInfoAbout)" ] && [ -n "$(entry_value HelpLink)" ] || fail "no help or licence link"

# The installed program purges a folder as the verb has it do.
mkdir -p "$work/parts"
touch "$work/parts/"{a.prt.1,a.prt.2,b.asm.3}
out=$(wine "$local_programs/Kelvex/kelvex.exe" purge /N:1 /D:0 /G "$(winepath -w "$work/parts")" 2>&1 | tr -d '\r') ||
    fail "the installed program failed: $out"
[ "$(ls "$work/parts" | tr '\n' ' ')" = "a.prt.2 b.asm.3 " ] || fail "the installed program left [$(ls "$work/parts")]: $out"

# The same version rebuilt, then a later one: each replaces what is there. An older one
# is refused and changes nothing.
build_version 3.1.0
build_version 3.1.7
build_version 3.0.9
for version in 3.1.0 3.1.7; do
    echo "install $version over what is there"
    msiexec /i "$(winepath -w "$work/kelvex-$version-x64.msi")" /qn
    [ "$status" -eq 0 ] || fail "installing $version ended with $status"
    expect_installed "$local_programs/Kelvex" "$user_menu" "$version" with
done
msiexec /i "$(winepath -w "$work/kelvex-3.0.9-x64.msi")" /qn
[ "$status" -ne 0 ] || fail "an older version installed over 3.1.7"
expect_installed "$local_programs/Kelvex" "$user_menu" 3.1.7 with

echo "uninstall"
# The package file of an earlier version leaves a later one installed; the product code of
# the installed version, as README.txt finds it, uninstalls whatever version it is.
msiexec /x "$(winepath -w "$work/kelvex-3.1.0-x64.msi")" /qn
expect_installed "$local_programs/Kelvex" "$user_menu" 3.1.7 with
code=$(values DisplayName | awk -F'\t' '$2 == "Kelvex" { n = split($1, part, "\\"); print part[n] }')
[[ "$code" == "{"*"}" ]] || fail "no product code in Programs and Features: [$code]"
msiexec /x "$code" /qn
[ "$status" -eq 0 ] || fail "the silent uninstall by product code ended with $status"
expect_removed "$local_programs/Kelvex" "$user_menu" "uninstalled"

# For all users, without the folder menu entry. Wine keeps ProgramMenuFolder the user's
# own then, where Windows takes the common one: either will do.
echo "install for all users, the program alone"
msiexec /i "$(winepath -w "$msi")" ALLUSERS=1 ADDLOCAL=Program /qn
[ "$status" -eq 0 ] || fail "the install for all users ended with $status"
expect_installed "$program_files/Kelvex" "$common_menu|$user_menu" 3.1.0 without
[ ! -e "$local_programs/Kelvex" ] || fail "the install for all users went to the user's programs"
msiexec /x "$(winepath -w "$msi")" /qn
[ "$status" -eq 0 ] || fail "the uninstall for all users ended with $status"
expect_removed "$program_files/Kelvex" "$common_menu|$user_menu" "uninstalled for all users"

if [ "$failures" -ne 0 ]; then
    echo "$failures installer checks failed" >&2
    exit 1
fi
echo "the installer installs, upgrades and uninstalls as it should"
