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
# Each screen in Japanese, and the title in English (its script says so after its first line).
for shot in title play clear title-en; do
  scene=${shot%-en}
  # A fresh copy of the run directory with the shipped ranking, never the player's.
  run="$work/$shot"
  mkdir -p "$run"
  cp -r "$build/run/bitmap" "$run/"
  cp "$build/run/rankS.dat" "$run/rankS.dat"
  cp "$build/run/rankS.dat" "$run/rank.dat"
  cp "$build/run/patterns.dat" "$run/patterns.dat"
  "$unshuffle" "$seed" "$scene" "$work/$shot.bmp" >"$work/$shot.txt"
  [ "$shot" = "$scene" ] || sed -i '1a lang en' "$work/$shot.txt"
  "$replay" --dir "$run" "$work/$shot.txt" >"$work/$shot.out"
  [ -s "$work/$shot.bmp" ] || { echo "screenshots: no shot of $shot" >&2; exit 1; }
  convert "$work/$shot.bmp" -strip -define png:exclude-chunks=date,time "$docs/$shot.png"
  echo "screenshots: $docs/$shot.png"
done
