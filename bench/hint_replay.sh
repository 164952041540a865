#!/usr/bin/env bash
# The hint's solving over scripted games on the script backend, which solves in the frame that
# asks: from each seed's shuffle the gap walks round a cycle through all sixteen cells, a click
# a slide, so nearly every slide leaves the known solution, and H after each one asks for the
# next hint. The same slides with no H give the rest of the game's work, which is taken off.
# Two builds compare on the same games.
# Usage: bench/hint_replay.sh BUILD-DIR [SEEDS [SLIDES]]      (pin it with taskset)
set -euo pipefail

build=$(realpath "${1:-build}")
seeds=${2:-6}
slides=${3:-360}
replay=$build/kobanza-replay
if [ ! -x "$replay" ] || [ ! -e "$build/run/patterns.dat" ]; then
  echo "build $build first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The cycle's cells in order, as column row.
cycle=(0 0 1 0 2 0 3 0 3 1 2 1 1 1 1 2 2 2 3 2 3 3 2 3 1 3 0 3 0 2 0 1)
start_lines() { printf 'start %s\nframes 1\ndown a\nframes 1\nup a\nframes 1\n' "$1"; }

# seconds SCRIPT: the processor time of one replay in a fresh run folder.
seconds() {
  rm -rf "$work/run" && cp -R "$build/run" "$work/run"
  (cd "$work/run" && /usr/bin/time -f '%U %S' -o "$work/time" "$replay" "$1" >/dev/null)
  awk '{ print $1 + $2 }' "$work/time"
}

total=0
for seed in $(seq "$seeds"); do
  { start_lines "$seed"; echo "dump $work/start.json"; } >"$work/probe.script"
  seconds "$work/probe.script" >/dev/null
  gap=$(grep -o '"board":\[[^]]*\]' "$work/start.json" | tr -d '"board:[]' | tr ',' '\n' |
    awk '$1 == 15 { print NR - 1 }')
  at=0
  while [ $((cycle[2 * at] + 4 * cycle[2 * at + 1])) -ne "$gap" ]; do at=$((at + 1)); done
  {
    start_lines "$seed"
    for _ in $(seq "$slides"); do
      at=$(((at + 1) % 16))
      echo "click $((88 + 80 * cycle[2 * at])) $((88 + 80 * cycle[2 * at + 1]))"
      printf 'frames 1\ndown h\nframes 1\nup h\nframes 1\n'
    done
  } >"$work/hinted.script"
  grep -vE '^(down|up) h$' "$work/hinted.script" >"$work/plain.script"
  hinted=$(seconds "$work/hinted.script")
  plain=$(seconds "$work/plain.script")
  solving=$(awk -v a="$hinted" -v b="$plain" 'BEGIN { printf "%.2f", a - b }')
  echo "seed $seed: $slides slides, hints $solving s"
  total=$(awk -v a="$total" -v b="$solving" 'BEGIN { print a + b }')
done
echo "$replay: hints over $seeds games $total s"
