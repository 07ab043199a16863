#!/usr/bin/env bash
# Builds the program when needed and runs it: ./kelvex.sh [arguments]
# KELVEX_GUI=OFF builds a console-only program without Qt.
set -euo pipefail
cd "$(dirname "$0")"

gui=ON
[ "${KELVEX_GUI:-ON}" = "OFF" ] && gui=OFF
if [ "$gui" = ON ]; then tools/install-deps.sh --gui; else tools/install-deps.sh; fi

# build/ is this script's own: an optimised program without tests, where a compiler's warning
# never stops the build. ./test.sh builds in folders of its own, so the two never meet.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELVEX_TESTS=OFF -DKELVEX_GUI=$gui >&2
cmake --build build --target kelvex -j"$(nproc)" >&2
exec build/kelvex "$@"
