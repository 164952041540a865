#!/usr/bin/env bash
# Every format the game passes is checked by the compiler: a format of the code with a wrong or
# a missing argument, and a catalogue's text given arguments its conversions do not take, are
# refused, while the fitting ones compile.
#   format_checked.sh CXX SOURCE-DIR GENERATED-DIR
set -euo pipefail
cxx=$1 src=$2 generated=$3
compile() {
  "$cxx" -std=c++20 -fsyntax-only -Wall -Werror -I "$src" -I "$generated" "$@" \
    "$src/tests/platform/format_misuse.cpp" 2>&1
}
out=$(compile) || { echo "FAIL: the fitting formats do not compile:"; echo "$out"; exit 1; }
expect_refused() {  # expect_refused MISUSE WHY-PATTERN
  local out
  if out=$(compile -DMISUSE="$1"); then echo "FAIL: misuse $1 compiled"; exit 1; fi
  grep -qE -- "$2" <<<"$out" ||
    { echo "FAIL: misuse $1 was refused, but not for its format:"; echo "$out"; exit 1; }
}
# GCC's words, and clang's.
for misuse in 1 2; do expect_refused $misuse 'Werror=format|Werror,-Wformat'; done
for misuse in 3 4 5; do expect_refused $misuse 'text_format.h.*(throw-expression|constant expression)'; done
echo "PASS: the compiler refuses formats and texts that do not fit their arguments"
