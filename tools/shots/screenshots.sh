#!/usr/bin/env bash
# The README's pictures: the real game replayed on the script backend, each shot kept as PNG.
# usage: screenshots.sh BUILD_DIR DOCS_DIR
set -euo pipefail
build=${1:?usage: screenshots.sh BUILD_DIR DOCS_DIR}
docs=${2:?usage: screenshots.sh BUILD_DIR DOCS_DIR}
# The clock at start, which also seeds the shuffle.
seed=20250401
replay="$build/kobanza-replay"
unshuffle="$build/tools/kobanza-unshuffle"
for needed in "$replay" "$unshuffle"; do
  [ -x "$needed" ] || { echo "screenshots: $needed is missing; build first" >&2; exit 1; }
done
[ -d "$build/run/bitmap" ] || { echo "screenshots: $build/run has no artwork" >&2; exit 1; }
command -v convert >/dev/null || { echo "screenshots: ImageMagick convert is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$docs"
for scene in title play clear; do
  # A fresh copy of the run directory with the shipped ranking, never the player's.
  run="$work/$scene"
  mkdir -p "$run"
  cp -r "$build/run/bitmap" "$run/"
  cp "$build/run/rankS.dat" "$run/rankS.dat"
  cp "$build/run/rankS.dat" "$run/rank.dat"
  cp "$build/run/patterns.dat" "$run/patterns.dat"
  "$unshuffle" "$seed" "$scene" "$work/$scene.bmp" >"$work/$scene.txt"
  "$replay" --dir "$run" "$work/$scene.txt" >"$work/$scene.out"
  [ -s "$work/$scene.bmp" ] || { echo "screenshots: no shot of $scene" >&2; exit 1; }
  convert "$work/$scene.bmp" -strip -define png:exclude-chunks=date,time "$docs/$scene.png"
  echo "screenshots: $docs/$scene.png"
done
