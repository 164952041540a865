#!/usr/bin/env bash
# Every format the game passes is checked by the compiler: a wrong argument, a missing one, and
# the same through the game's own text helper are refused, while the right ones compile.
#   format_checked.sh CXX SOURCE-DIR
set -euo pipefail
cxx=$1 src=$2
compile() {
  "$cxx" -std=c++20 -fsyntax-only -Wall -Werror -I "$src" "$@" \
    "$src/tests/platform/format_misuse.cpp" 2>&1
}
out=$(compile) || { echo "FAIL: the fitting formats do not compile:"; echo "$out"; exit 1; }
for misuse in 1 2 3; do
  if out=$(compile -DMISUSE=$misuse); then echo "FAIL: misuse $misuse compiled"; exit 1; fi
  grep -q 'Werror=format' <<<"$out" ||
    { echo "FAIL: misuse $misuse was refused, but not for its format:"; echo "$out"; exit 1; }
done
echo "PASS: the compiler refuses formats that do not fit their arguments"
