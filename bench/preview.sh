#!/usr/bin/env bash
# Times the preview window of the window mode on a plan of 200,000 files (see
# bench/README.md): builds a Release program with windows in build-bench/gui and runs it on
# the offscreen platform.
#   bench/preview.sh [FILES [FOLDERS]]
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build-bench/gui
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVEX_QT=ON -DKELVEX_TESTS=OFF \
      >/dev/null
cmake --build "$build" --target kelvex_preview_open -j2 >/dev/null
"$build/src/qt/kelvex_preview_open" "$@"
