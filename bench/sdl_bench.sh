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
log=$work/presents.txt
# Log lines: handed-over ns, returned ns (both monotonic), wall-clock ns of the handover.
playing() { awk -v ps="$play_start" -v pe="$play_end" '$3 >= ps && $3 <= pe' "$log"; }
# Median, 99th percentile and maximum of a column of numbers.
stats() { sort -n | awk '{ v[NR] = $1 } END { p = int(0.99 * NR + 0.999999); if (p < 1) p = 1
  printf "median %.2f ms, 99th percentile %.2f ms, max %.2f ms", v[int((NR + 1) / 2)], v[p], v[NR] }'; }

frames=$(playing | wc -l)
idle_frames=$(awk -v is="$idle_start" -v ie="$idle_end" '$3 >= is && $3 <= ie' "$log" | wc -l)
handed=$(playing | awk 'NR > 1 { printf "%.3f\n", ($1 - last) / 1e6 } { last = $1 }' | stats)
returned=$(playing | awk 'NR > 1 { printf "%.3f\n", ($2 - last) / 1e6 } { last = $2 }' | stats)
latency=$(playing | awk '{ printf "%.3f\n", ($2 - $1) / 1e6 }' | stats)
first_ns=$(awk 'NR == 1 { print $3 }' "$log")

pct() { awk -v a="$1" -v b="$2" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) / hz / s * 100 }'; }
echo "CPU while playing:      $(pct "$cpu_a" "$cpu_b")% of one core (goal <= 5%)"
echo "CPU while inactive:     $(pct "$cpu_c" "$cpu_d")% of one core (goal 0%)"
echo "frames while playing:   $frames in $seconds s; while inactive: $idle_frames"
echo "frame interval, as the game hands frames to the X server: $handed"
echo "frame interval, as the X server has taken them:           $returned"
echo "  (goal: median 16 ms, 99th percentile <= 17 ms; X server round trip: $latency)"
echo "resident memory:        $((rss_kb / 1024)) MiB (peak $((hwm_kb / 1024)) MiB)"
echo "start to first frame:   $(awk -v a="$t0" -v b="$first_ns" 'BEGIN { printf "%.1f", (b - a) / 1e6 }') ms (goal <= 200)"
