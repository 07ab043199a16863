#!/usr/bin/env bash
# Smoke test of the benchmark's pieces: on a small generated tree, the program, the floor
# and GNU find with the generator's regex must each leave exactly the generator's keep list.
#   smoke.sh MAKE-WORKDIR FLOOR KELVEX
set -euo pipefail
make_workdir=$1 floor=$2 kelvex=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in kelvex floor find; do
    tree=$work/$tool
    "$make_workdir" --out "$tree" --manifest "$work/manifest" --keep "$work/keep" \
        --regex "$work/regex" --seed 7 --folders 6 --depth 2 --files 1500 --versions 4 >/dev/null
    case $tool in
        kelvex) "$kelvex" purge /N:1 /D:0 /R "$tree" >/dev/null ;;
        floor) "$floor" "$tree" "$work/manifest" >/dev/null ;;
        find) find "$tree" -type f -regextype posix-extended -regex "$(cat "$work/regex")" -delete ;;
    esac
    if ! (cd "$tree" && find . -type f -printf '%P\n' | LC_ALL=C sort) | diff -u "$work/keep" - ; then
        echo "smoke: $tool did not leave the files the manifest keeps" >&2
        exit 1
    fi
done
[[ -s $work/manifest && -s $work/keep ]]
echo "smoke: $(wc -l <"$work/manifest") removed, $(wc -l <"$work/keep") kept, by all three"
