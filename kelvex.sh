#!/usr/bin/env bash
# Builds the program when needed and runs it: ./kelvex.sh [arguments]
set -euo pipefail
cd "$(dirname "$0")"

gui=ON
[ "${KELVEX_GUI:-ON}" = "OFF" ] && gui=OFF
if [ "$gui" = ON ]; then tools/install-deps.sh --gui; else tools/install-deps.sh; fi

if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELVEX_GUI=$gui -DKELVEX_TESTS=OFF >&2
fi
cmake --build build --target kelvex -j"$(nproc)" >&2
exec build/kelvex "$@"
