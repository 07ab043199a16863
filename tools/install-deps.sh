#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those missing.
# Usage: tools/install-deps.sh [--gui] [--test] [--bench] [--windows]
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev)
for arg in "$@"; do
    case "$arg" in
        --gui) packages+=(qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-dejavu-extra) ;;
        --test) packages+=(clang libclang-rt-14-dev xvfb xauth xdotool x11-utils xclip imagemagick strace
                           desktop-file-utils fonts-dejavu-core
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

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
