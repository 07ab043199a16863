#!/usr/bin/env bash
# Builds everything and runs every test: the full build with the window mode, its install
# tree and Debian package, then the core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the Windows build under Wine. Warnings are errors here,
# and only here.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --gui --test

jobs=$(nproc)
# The account's own trash, settings, menus and desktop, as they are before any test runs.
account_before=$(tools/account-snapshot.sh)

cmake -S . -B build-test -DKELVEX_QT=ON -DKELVEX_TESTS=ON -DKELVEX_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
tools/deb-test.sh build-test
# The README's install from a tree kelvex.sh built (build/, made or brought up to date).
tests/install/readme-install.sh

cmake -S . -B build-sanitize -DKELVEX_QT=OFF -DKELVEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++ -DKELVEX_FUZZ=ON -DKELVEX_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
# A short, repeatable run of every fuzz target; fuzz/run.sh SECONDS runs them longer.
FUZZ_RUNS=50000 fuzz/run.sh 10 build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# kelvex.exe for Windows, built with MinGW-w64 and tested under Wine.
tools/test-windows.sh

if ! diff <(echo "$account_before") <(tools/account-snapshot.sh) >&2; then
    echo "FAIL: the tests changed the account's own trash, settings, menus or desktop (above)" >&2
    exit 1
fi
echo "the account's own trash, settings, menus and desktop are as they were before the tests"
