#!/usr/bin/env bash
# Resident memory of the SDL game under Xvfb while random keys play it, sampled every
# INTERVAL seconds: total, anonymous, and the malloc heap, so a creep can be placed.
# Usage: bench/sdl_memory.sh [BUILD-DIR] [MINUTES] [INTERVAL]    (default build/, 10, 30)
set -euo pipefail

# shellcheck source=bench_x.sh
source "$(dirname "$0")/bench_x.sh"
bench_in_x "$@"

build=$(realpath "${1:-build}")
minutes=${2:-10}
interval=${3:-30}
game=$build/kobanza
bench_require "$game" "$build/run/bitmap"

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
bench_start_game "$game" "$build/run" "$work/run"
sleep 1

kb() { awk -v k="$1" '$1 == k":" { print $2 }' "/proc/$pid/$2"; }
heap_kb() { awk '/\[heap\]/ { h = 1; next } h && /^Rss:/ { print $2; exit }' "/proc/$pid/smaps"; }
sample() {
  printf '%6d s  rss %6d KiB  anon %6d KiB  heap %6d KiB\n' "$1" "$(kb VmRSS status)" \
    "$(kb Anonymous smaps_rollup)" "$(heap_kb || echo 0)"
}

# Random keys as a player mashing them: mostly arrows and A, the odd S answered with No.
keys=(Left Right Up Down Left Right Up Down a a)
end=$(($(date +%s) + minutes * 60))
start=$(date +%s)
next=$start
first=""
while [ "$(date +%s)" -lt "$end" ]; do
  now=$(date +%s)
  if [ "$now" -ge "$next" ]; then
    line=$(sample $((now - start)))
    echo "$line"
    [ -n "$first" ] || first=$line
    next=$((next + interval))
  fi
  xdotool key --delay 30 "${keys[RANDOM % ${#keys[@]}]}" "${keys[RANDOM % ${#keys[@]}]}"
done
last=$(sample $(($(date +%s) - start)))
echo "$last"
rss() { awk '{ print $4 }' <<<"$1"; }
echo "resident memory: $(rss "$first") KiB at start, $(rss "$last") KiB after $minutes min"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
