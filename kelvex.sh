#!/usr/bin/env bash
# Builds the program when needed and runs it: ./kelvex.sh [arguments]
# KELVEX_QT=OFF builds a console-only program without Qt.
set -euo pipefail
cd "$(dirname "$0")"

qt=ON
[ "${KELVEX_QT:-ON}" = "OFF" ] && qt=OFF
if [ "$qt" = ON ]; then tools/install-deps.sh --gui; else tools/install-deps.sh; fi

# build/ is this script's own: an optimised program without tests, where a compiler's warning
# never stops the build. ./test.sh builds in folders of its own, so the two never meet.
# Ninja, because it finds an up-to-date build up to date at once, where make takes its time.
options=(-DCMAKE_BUILD_TYPE=Release -DKELVEX_TESTS=OFF "-DKELVEX_QT=$qt")

# Configuring costs seconds: only for a new build folder or other options. Once configured,
# `cmake --build` configures again by itself when a CMakeLists.txt changes.
configured() {
    local option
    grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt 2>/dev/null || return 1
    for option in "${options[@]}"; do
        option=${option#-D}
        grep -qE "^${option%%=*}:[A-Z]+=${option#*=}\$" build/CMakeCache.txt || return 1
    done
}

# The compiler's and ninja's own lines of a log, without the progress lines around them.
show_failure() {
    grep -vE '^\[[0-9]+/[0-9]+\] ' "$1" >&2 || true
    echo "kelvex.sh: failed; the whole output is in $1" >&2
    exit 1
}

if ! configured; then
    echo "kelvex.sh: configuring build/" >&2
    mkdir -p build
    # --fresh: a folder another generator made cannot change its generator otherwise.
    cmake --fresh -S . -B build -G Ninja "${options[@]}" >build/configure.log 2>&1 ||
        show_failure build/configure.log
fi
# The program and everything `cmake --install build` installs (the manual page among them).
# Only a build with something to do says so, in one line.
cmake --build build -j"$(nproc)" 2>&1 | tee build/build.log | awk '
    !said && /^\[[1-9][0-9]*\/[0-9]+\] / {
        print "kelvex.sh: building build/" > "/dev/stderr"; said = 1
    }' || show_failure build/build.log
exec build/kelvex "$@"
