#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those missing.
# Usage: tools/install-deps.sh [--gui] [--test] [--bench] [--windows]
set -euo pipefail

packages=(cmake g++ make ninja-build libgtest-dev libgmock-dev)
for arg in "$@"; do
    case "$arg" in
        --gui) packages+=(qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-dejavu-extra) ;;
        # trash-cli: trash-list reads the trash back as a file manager would.
        --test) packages+=(clang libclang-rt-14-dev xvfb xauth xdotool x11-utils xclip imagemagick strace
                           trash-cli desktop-file-utils fonts-dejavu-core
                           appstream man-db groff-base dpkg-dev file lintian
                           pkg-config libfuse3-dev fuse3) ;;
        # bench/run: its latency file system is a FUSE passthrough.
        --bench) packages+=(pkg-config libfuse3-dev fuse3) ;;
        # kelvex.exe built with MinGW-w64 and tested under Wine (on a virtual display); Wine
        # has no face with the dialog units of Windows' own dialog font, DejaVu Sans Condensed has.
        # wixl makes the installer, msitools' msibuild and msiinfo finish and check it.
        --windows) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
                              wine wine64 fonts-wine fonts-dejavu-extra xvfb xauth xdotool
                              imagemagick unzip xclip msitools wixl) ;;
    esac
done

# One question to dpkg for every package: the usual case, nothing missing, stays quick.
declare -A installed=()
while read -r name state; do
    [ "$state" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt-get says a lot on a fresh machine: one line per step here, everything in the log, and
# the end of the log when a step fails.
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/build"
log=$root/build/install-deps.log
: >"$log"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
step() {
    local title=$1
    shift
    echo "$title" >&2
    echo "== $title: $*" >>"$log"
    if ! "$@" >>"$log" 2>&1 </dev/null; then
        echo "install-deps: failed; the end of $log:" >&2
        tail -n 20 "$log" | sed 's/^/    /' >&2
        exit 1
    fi
}
echo "Installing ${#missing[@]} packages: ${missing[*]} (log: build/install-deps.log)" >&2
step "  updating the package lists" $sudo apt-get update
step "  installing the packages" $sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
