#!/usr/bin/env bash
# Builds the program when needed and runs it: ./kelvex.sh [arguments]
# KELVEX_GUI=OFF builds a console-only program without Qt.
set -euo pipefail
cd "$(dirname "$0")"

gui=ON
[ "${KELVEX_GUI:-ON}" = "OFF" ] && gui=OFF
if [ "$gui" = ON ]; then tools/install-deps.sh --gui; else tools/install-deps.sh; fi

# A first build is an optimised one without tests; a build made by ./test.sh is reused.
first=()
[ -f build/CMakeCache.txt ] || first=(-DCMAKE_BUILD_TYPE=Release -DKELVEX_TESTS=OFF)
cmake -S . -B build "${first[@]}" -DKELVEX_GUI=$gui >&2
cmake --build build --target kelvex -j"$(nproc)" >&2
exec build/kelvex "$@"
