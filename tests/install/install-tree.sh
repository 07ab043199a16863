#!/usr/bin/env bash
# Installs a build into a scratch prefix, as `cmake --install` does for a user or a package,
# and checks the tree with the tools the desktop and the package tools use.
# Usage, from the top folder: tests/install/install-tree.sh BUILD_FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
id=example.daltrenmorvik.kelvex
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs a checker; anything it says, on either stream, counts as a complaint.
quiet() {
    local said
    said=$("$@" 2>&1) || { fail "$* failed: $said"; return; }
    [ -z "$said" ] || fail "$* complained: $said"
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr >/dev/null

expected=(bin/kelvex share/man/man1/kelvex.1.gz share/bash-completion/completions/kelvex
          share/doc/kelvex/copyright share/doc/kelvex/changelog.gz
          share/applications/$id.desktop share/metainfo/$id.metainfo.xml)
for icon in res/240-*.png; do
    size=${icon##*240-}; size=${size%.png}
    expected+=("share/icons/hicolor/${size}x$size/apps/kelvex.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed under the prefix"
    [ -f "$scratch/stage/usr/$file" ] || fail "$file is not installed under DESTDIR"
done
[ -x "$prefix/bin/kelvex" ] || fail "bin/kelvex is not executable"

# The launcher starts the window mode: the program with no arguments.
quiet desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -qx 'Exec=kelvex' "$prefix/share/applications/$id.desktop" || fail "the launcher's Exec"
grep -qx 'Icon=kelvex' "$prefix/share/applications/$id.desktop" || fail "the launcher's Icon"

# The metadata alone, then with the tree around it (launcher and icon found); only the
# note that a domain under .example may not be a real one is allowed.
for check in "validate --no-net $prefix/share/metainfo/$id.metainfo.xml" \
             "validate-tree --no-net $prefix"; do
    # shellcheck disable=SC2086
    said=$(appstreamcli $check --pedantic 2>&1) || fail "appstreamcli $check: $said"
    remarks=$(grep -E '^[EWIP]: ' <<<"$said" | grep -v 'cid-maybe-not-rdns' || true)
    [ -z "$remarks" ] || fail "appstreamcli $check: $remarks"
done

# The software centres' screenshots: the windows tools/screenshots.sh draws into docs/, as
# raw files of the repository (which lives at the homepage).
metainfo=$prefix/share/metainfo/$id.metainfo.xml
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
for picture in main-window settings-dialog preview-window; do
    grep -qxF "$homepage/raw/main/docs/$picture.png" <<<"$images" || fail "no screenshot $picture"
done
while read -r url; do
    [ -n "$url" ] || continue
    file=${url#"$homepage/raw/main/"}
    if [[ $file != docs/*.png || $file == */../* ]]; then
        fail "the screenshot $url is not a picture in docs/ of the repository"
    elif [ "$(file -b --mime-type "$file" 2>&1)" != image/png ]; then
        fail "the screenshot $url: $file is not a PNG picture of the repository"
    elif ! grep -qF "\"$(basename "$file")\"" tools/screenshots/Screenshots.cpp; then
        fail "the screenshot $url is not drawn by tools/screenshots.sh"
    fi
done <<<"$images"

# The manual page renders with every roff warning on and none given.
quiet bash -c "MANWIDTH=80 man --warnings -E UTF-8 -l '$prefix/share/man/man1/kelvex.1.gz' >/dev/null"
man -E UTF-8 -l "$prefix/share/man/man1/kelvex.1.gz" 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "the manual page has no EXIT STATUS"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kelvex" --version) ||
    fail "the installed program's --version failed"
[ "$version" = "kelvex 3.1" ] || fail "the installed program says '$version'"

# The installed completion answers as the one in the sources does.
said=$(tests/install/bash-completion.sh "$prefix/share/bash-completion/completions/kelvex" 2>&1) ||
    fail "bash completion: $(grep -v '^ok' <<<"$said")"

[ "$failures" -eq 0 ] && echo "install tree: every check passed"
exit $((failures > 0))
