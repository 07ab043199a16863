#!/usr/bin/env bash
# The README's install, in its order: `./kelvex.sh --version`, then `cmake --install build`
# (here into a scratch prefix, checked by install-tree.sh). A second call of kelvex.sh finds
# build/ ready and says nothing but the program's own output. Reuses build/ when it is there.
# Usage, from the top folder: tests/install/readme-install.sh
set -euo pipefail
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(./kelvex.sh --version) || fail "./kelvex.sh --version failed"
[ "$version" = "kelvex 3.1" ] || fail "./kelvex.sh --version said '$version'"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
version=$(./kelvex.sh --version 2>"$errors") || fail "the second ./kelvex.sh --version failed"
[ "$version" = "kelvex 3.1" ] || fail "the second ./kelvex.sh --version said '$version'"
[ -s "$errors" ] && fail "the second ./kelvex.sh --version also said: $(cat "$errors")"

tests/install/install-tree.sh build || fail "the install from build/ (above)"

[ "$failures" -eq 0 ] && echo "README install: kelvex.sh, then cmake --install build: every check passed"
exit $((failures > 0))
