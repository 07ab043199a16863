#!/usr/bin/env bash
# The floor of N workers: N floor processes at once, each removing the manifest's files in
# its share of the folders below DIR (floor --share). Fails when any of them fails.
#
#   parallel-floor.sh FLOOR DIR MANIFEST N
floor=$1 dir=$2 manifest=$3 n=$4
pids=()
for ((k = 0; k < n; k++)); do
    "$floor" "$dir" "$manifest" --share "$k/$n" >/dev/null &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
