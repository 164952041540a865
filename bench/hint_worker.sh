#!/usr/bin/env bash
# The hint's worker in the real game under Xvfb: the processor time of each of the game's
# threads while a tile slides every 500 ms along a snake, so nearly every slide leaves the
# known solution and the worker answers again. Times come from the kernel's per-thread
# accounting (schedstat, nanoseconds), the worker's nice value from its stat.
# Usage: bench/hint_worker.sh [BUILD-DIR] [SECONDS]      (pin it with taskset to compare runs)
set -euo pipefail

# shellcheck source=bench_x.sh
source "$(dirname "$0")/bench_x.sh"
bench_in_x "$@"

build=$(realpath "${1:-build}")
seconds=${2:-60}
game=$build/kobanza
bench_require "$game" "$build/run/patterns.dat"

bench_workspace

# One line a thread: its id, nice value and nanoseconds on a processor.
threads() {
  local t
  for t in /proc/"$pid"/task/*; do
    echo "$(basename "$t") $(awk '{ print $19 }' "$t/stat") $(awk '{ print $1 }' "$t/schedstat")"
  done
}

bench_start_game "$game" "$build/run" "$work/run"
sleep 1
press a
sleep 2
bench_start_sliding
sleep 1
threads >"$work/before"
sleep "$seconds"
threads >"$work/after"
bench_stop_sliding

echo "game $game, $seconds s of a slide every 500 ms:"
join "$work/before" "$work/after" | awk -v main="$pid" -v s="$seconds" '{
  ms = ($5 - $3) / 1e6
  printf "  %s (nice %s): %.1f ms, %.2f%% of one core\n",
    ($1 == main ? "loop" : "thread " $1), $4, ms, ms / s / 10
}'
press Escape
sleep 0.5
press Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
