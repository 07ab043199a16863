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
# The steps' output goes to the log; what the user must hear goes to 3, the terminal.
exec 3>&2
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

# On a machine just started the automatic updates often hold the package manager's locks:
# wait for them, up to five minutes, rather than fail at once. apt-get waits for dpkg's lock
# itself with DPkg::Lock::Timeout, but silently, and not for the lock of the package lists.
lock_wait=300
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
       /var/cache/apt/archives/lock)
# True while a process holds one of the locks: /proc/locks names each held lock by its
# file's device (hex major:minor) and inode.
lock_held() {
    local lock major minor inode
    for lock in "${locks[@]}"; do
        read -r major minor inode < <(stat -c '%Hd %Ld %i' "$lock" 2>/dev/null) || continue
        grep -q " $(printf '%02x:%02x' "$major" "$minor"):$inode " /proc/locks 2>/dev/null &&
            return 0
    done
    return 1
}
wait_for_locks() {
    lock_held || return 0
    echo "  waiting for another package manager to finish (up to $((lock_wait / 60)) minutes)" >&3
    local waited=0
    while lock_held && [ "$waited" -lt "$lock_wait" ]; do
        sleep 5
        waited=$((waited + 5))
    done
}
apt_get() {
    wait_for_locks
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@"
}

echo "Installing ${#missing[@]} packages: ${missing[*]} (log: build/install-deps.log)" >&2
step "  updating the package lists" apt_get update
step "  installing the packages" apt_get install -y --no-install-recommends "${missing[@]}"
