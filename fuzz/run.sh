#!/usr/bin/env bash
# Runs every fuzz target for a while on its committed seeds.
# Usage: fuzz/run.sh [seconds per target, default 300] [build folder, default build-sanitize]
# With FUZZ_RUNS=N each target instead runs N inputs from a fixed seed: the same inputs on
# every machine, so a test run cannot fail by chance.
# New inputs go to a scratch folder; a crash leaves its input in fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
build=${2:-build-sanitize}

if [ -n "${FUZZ_RUNS:-}" ]; then
    limit=(-runs="$FUZZ_RUNS" -seed=1)
else
    limit=(-max_total_time="$seconds")
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p fuzz/crashes
for target in config_load command_line wildcard; do
    mkdir -p "$scratch/$target"
    echo "fuzz_$target: ${limit[*]}" >&2
    "$build/fuzz/fuzz_$target" "$scratch/$target" "fuzz/corpus/$target" \
        "${limit[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="fuzz/crashes/$target-" -print_final_stats=1 2>"$scratch/$target.log" || {
        tail -n 60 "$scratch/$target.log" >&2
        exit 1
    }
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$scratch/$target.log" >&2 || true
done
