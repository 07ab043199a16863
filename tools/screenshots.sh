#!/usr/bin/env bash
# Redraws the README's pictures of the window mode (docs/*.png) on the offscreen platform.
# Usage: tools/screenshots.sh [build folder]      (default: build)
#
# The folder picker shows real folders, so the pictures are drawn inside a private view of
# the file system (a user and mount namespace, no root rights needed): a small root of its
# own with the system folders, an empty home "/home/anna" and the sample work directory.
# They then look the same on every machine and show nothing of the machine they came from.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
cmake -S "$root" -B "$build" -DKELVEX_QT=ON >/dev/null
cmake --build "$build" --target kelvex_screenshots
program=$build/src/qt/kelvex_screenshots
mkdir -p "$root/docs"

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "screenshots: no private mount namespace here; drawing with a scratch home instead" >&2
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    "$program" "$root/docs" "$home"
    exit
fi

view=$(mktemp -d)
trap 'rmdir "$view"' EXIT
unshare --user --map-root-user --mount bash -s "$program" "$root/docs" "$view" <<'IN_VIEW'
set -euo pipefail
program=$1 docs=$2 view=$3
mount -t tmpfs tmpfs "$view"
for dir in usr etc dev proc sys; do
    mkdir "$view/$dir"
    mount --rbind "/$dir" "$view/$dir"
done
for dir in bin sbin lib lib32 lib64; do
    if [ -L "/$dir" ]; then
        cp -P "/$dir" "$view/$dir"
    elif [ -d "/$dir" ]; then
        mkdir "$view/$dir"
        mount --rbind "/$dir" "$view/$dir"
    fi
done
mkdir -p "$view"/{home/anna,media,mnt,opt,srv/docs,tmp,var/cache}
[ -d /var/cache/fontconfig ] && mkdir "$view/var/cache/fontconfig" &&
    mount --bind /var/cache/fontconfig "$view/var/cache/fontconfig"
mount --bind "$docs" "$view/srv/docs"
cp "$program" "$view/opt/kelvex_screenshots"
chroot "$view" env -i PATH=/usr/bin:/bin HOME=/home/anna LANG=C.UTF-8 \
    /opt/kelvex_screenshots /srv/docs /home/anna
IN_VIEW
