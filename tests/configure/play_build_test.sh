#!/usr/bin/env bash
# make play's build from a fresh copy of the sources: the game and its run folder, and not one
# test, benchmark, replay driver or fuzz target.
#   play_build_test.sh SOURCE SCRATCH
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: play_build_test.sh SOURCE SCRATCH" >&2; exit 2; }
source=$(realpath "$1")
scratch=$(realpath -m "$2")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$scratch"
mkdir -p "$scratch/src"
# The sources as they are now, without any build folder: what a clone or a source tarball holds.
if git -C "$source" rev-parse --show-toplevel 2>/dev/null | grep -qxF "$source"; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$scratch/src"
else
  # An unpacked tarball: every top-level folder but those CMake has built in.
  for entry in "$source"/* "$source"/.[!.]*; do
    [ -e "$entry" ] && [ ! -f "$entry/CMakeCache.txt" ] && cp -a "$entry" "$scratch/src/"
  done
fi
make -C "$scratch/src" game JOBS=4 >"$scratch/make.log" 2>&1 ||
  { tail -40 "$scratch/make.log" >&2; fail "make game"; }
build=$scratch/src/build
[ -x "$build/kobanza" ] || fail "no game at $build/kobanza"
for sheet in background bitmap clear mark number piece quends tip tobbles waku; do
  [ -s "$build/run/bitmap/$sheet.bmp" ] || fail "no $sheet.bmp in the run folder"
done
[ -s "$build/run/rankS.dat" ] && [ -s "$build/run/rank.dat" ] || fail "no ranking in the run folder"
[ -s "$build/run/patterns.dat" ] || fail "no solver tables in the run folder"
# Every program the build linked, but CMake's own compiler probes.
built=$(find "$build" -type f -perm -u+x ! -path '*/CMakeFiles/*' ! -name fuzz-probe \
  ! -name '*.sh' -printf '%P\n' | sort)
# The game may be built into its run folder; the generators that draw the run folder's files
# are part of it.
unexpected=$(grep -vx -e kobanza -e run/kobanza -e 'tools/[^/]*' <<<"$built" || true)
[ -z "$unexpected" ] || fail "make play built more than the game: $(tr '\n' ' ' <<<"$unexpected")"
echo "ok: make play built only: $(tr '\n' ' ' <<<"$built")"
