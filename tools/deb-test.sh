#!/usr/bin/env bash
# Builds the Debian package of a build folder, checks it with lintian, installs it, runs the
# program from the PATH and removes it again, making sure nothing of it is left behind.
# Usage: tools/deb-test.sh BUILD_FOLDER
set -euo pipefail
build=$1
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -qq "$@"; }

rm -f "$build"/kelvex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$build"/kelvex_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends | sed 's/^/depends: /'

# Errors fail the run; anything else lintian says is shown.
lintian --fail-on error "$deb"

# Every package test on this machine installs the same package: one at a time.
exec 9>/tmp/kelvex-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' kelvex 2>/dev/null | grep -q 'install ok installed'; then
    echo "kelvex is installed on this machine already; it is left as it is and the" \
         "install and removal are not tried" >&2
    exit 0
fi
if [ -n "$sudo" ] && ! sudo -n true 2>/dev/null; then
    echo "installing a package needs root, and sudo asks for a password here: the package" \
         "was built and checked, its install and removal are not tried" >&2
    exit 0
fi

# What the package holds that is there already (shared folders such as /usr/bin) may stay.
contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$')
there_before=$(while read -r path; do [ -e "$path" ] && echo "$path"; done <<<"$contents" || true)

apt install "$deb" >/dev/null
trap 'apt purge kelvex >/dev/null 2>&1 || true' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
[ "$(command -v kelvex)" = /usr/bin/kelvex ] || fail "kelvex is not on the PATH"
version=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM kelvex --version) || true
[ "$version" = "kelvex 3.1" ] || fail "kelvex --version said '$version'"
[ -f /usr/share/applications/example.daltrenmorvik.kelvex.desktop ] || fail "no launcher"

apt purge kelvex >/dev/null
trap - EXIT
dpkg-query -W kelvex >/dev/null 2>&1 && fail "dpkg still knows the package"
while read -r path; do
    [ -e "$path" ] && ! grep -qxF "$path" <<<"$there_before" && fail "left behind: $path"
done <<<"$contents"

[ "$failures" -eq 0 ] && echo "package: built, installed, run from the PATH and removed cleanly"
exit $((failures > 0))
