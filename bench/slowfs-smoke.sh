#!/usr/bin/env bash
# Smoke test of slowfs and of the program's walk on a slow file system: a small tree seen
# through slowfs, purged by the program (which widens its walk there), must lose exactly the
# generator's manifest. Skipped (77) where FUSE cannot be mounted.
#   slowfs-smoke.sh MAKE-WORKDIR SLOWFS KELVEX
set -euo pipefail
make_workdir=$1 slowfs=$2 kelvex=$3
work=$(mktemp -d)
mount=$work/mount
cleanup() {
    mountpoint -q "$mount" && fusermount3 -u "$mount"
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/back" "$mount"
"$make_workdir" --out "$work/back/tree" --manifest "$work/manifest" --keep "$work/keep" \
    --seed 11 --folders 12 --depth 3 --files 1200 --versions 4 >/dev/null
if ! command -v fusermount3 >/dev/null || ! "$slowfs" --delay-us 200 "$work/back" "$mount" 2>"$work/error"; then
    echo "slowfs-smoke: FUSE cannot be mounted here: $(cat "$work/error" 2>/dev/null)"
    exit 77
fi
"$kelvex" purge /N:1 /D:0 /R "$mount/tree" >/dev/null
fusermount3 -u "$mount"
if ! (cd "$work/back/tree" && find . -type f -printf '%P\n' | LC_ALL=C sort) | diff -u "$work/keep" -; then
    echo "slowfs-smoke: the program did not leave the files the manifest keeps" >&2
    exit 1
fi
echo "slowfs-smoke: $(wc -l <"$work/manifest") removed through slowfs, $(wc -l <"$work/keep") kept"
