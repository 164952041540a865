#!/usr/bin/env bash
# Measures the SDL game under Xvfb: CPU while playing and while inactive, the interval between
# presented frames, resident memory, and the time from start to the first presented frame.
# Usage: bench/sdl_bench.sh [BUILD-DIR] [SECONDS]     (make bench runs it on build/, 30 s)
set -euo pipefail

if [ -z "${KOBANZA_BENCH_DISPLAY:-}" ]; then
  export KOBANZA_BENCH_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

build=$(realpath "${1:-build}")
seconds=${2:-30}
game=$build/kobanza
probe=$build/bench/present_probe.so
for f in "$game" "$probe" "$build/run/bitmap"; do
  [ -e "$f" ] || { echo "missing $f: build first (make build)" >&2; exit 1; }
done

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -R "$build/run" "$work/run"

press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
now_ns() { date +%s%N; }

export KOBANZA_PRESENT_LOG=$work/presents.txt
(cd "$work/run" && now_ns >"$work/t0" && LD_PRELOAD=$probe exec "$game") &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kobanza$' | head -n 1)
sleep 1
press a
sleep 1

echo "playing for $seconds s ..."
play_start=$(now_ns)
cpu_a=$(cpu_ticks)
sleep "$seconds"
cpu_b=$(cpu_ticks)
play_end=$(now_ns)
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")

# Focus on the root window: the game's window loses it, and the game goes inactive.
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
sleep 1
echo "inactive for $seconds s ..."
idle_start=$(now_ns)
cpu_c=$(cpu_ticks)
sleep "$seconds"
cpu_d=$(cpu_ticks)
idle_end=$(now_ns)

xdotool windowfocus "$wid"
sleep 0.5
press Escape
sleep 0.5
press Return
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || echo "warning: the game exited with $rc" >&2

hz=$(getconf CLK_TCK)
t0=$(cat "$work/t0")
awk -v hz="$hz" -v secs="$seconds" -v t0="$t0" \
    -v ps="$play_start" -v pe="$play_end" -v is="$idle_start" -v ie="$idle_end" \
    -v ca="$cpu_a" -v cb="$cpu_b" -v cc="$cpu_c" -v cd="$cpu_d" \
    -v rss="$rss_kb" -v hwm="$hwm_kb" '
  NR == 1 { first = $2 }
  $2 >= ps && $2 <= pe { if (have) gaps[n++] = ($1 - last) / 1e6; last = $1; have = 1; frames++ }
  $2 >= is && $2 <= ie { idleFrames++ }
  END {
    # insertion sort: a few thousand values
    for (i = 1; i < n; i++) { v = gaps[i]; j = i - 1; while (j >= 0 && gaps[j] > v) { gaps[j + 1] = gaps[j]; j-- } gaps[j + 1] = v }
    p99 = int(0.99 * n + 0.999999) - 1; if (p99 < 0) p99 = 0
    printf "CPU while playing:        %.2f%% of one core (goal <= 5%%)\n", (cb - ca) / hz / secs * 100
    printf "CPU while inactive:       %.2f%% of one core (goal 0%%)\n", (cd - cc) / hz / secs * 100
    printf "frames while playing:     %d in %d s (%.2f a second)\n", frames, secs, frames / secs
    printf "frames while inactive:    %d\n", idleFrames + 0
    printf "frame interval:           median %.2f ms, 99th percentile %.2f ms, max %.2f ms (goal 16 / <= 17)\n", gaps[int(n / 2)], gaps[p99], gaps[n - 1]
    printf "resident memory:          %.1f MiB (peak %.1f MiB)\n", rss / 1024, hwm / 1024
    printf "start to first frame:     %.1f ms (goal <= 200)\n", (first - t0) / 1e6
  }' "$work/presents.txt"
