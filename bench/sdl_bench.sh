#!/usr/bin/env bash
# Measures the SDL game under Xvfb twice in the same X server: drawing only what changed (as
# shipped) and with the full redraw (KOBANZA_FULL_REDRAW=1). For each: CPU of the game and of
# the X server while playing with no input and with a tile sliding every 500 ms, frame
# intervals, context switches, system calls and allocations per frame, memory and the time to
# the first frame; then CPU while inactive.
# Usage: bench/sdl_bench.sh [BUILD-DIR] [SECONDS]     (make bench runs it on build/, 30 s)
set -euo pipefail

# shellcheck source=bench_x.sh
source "$(dirname "$0")/bench_x.sh"
bench_in_x "$@"

build=$(realpath "${1:-build}")
seconds=${2:-30}
traced=$((seconds < 10 ? seconds : 10))
game=$build/kobanza
probe=$build/bench/present_probe.so
bench_require "$game" "$probe" "$build/run/bitmap"
command -v strace >/dev/null || { echo "strace is missing: make deps" >&2; exit 1; }
# xvfb-run starts the X server beside this script.
xserver=$(pgrep -P "$PPID" -x Xvfb | head -n 1 || true)
[ -n "$xserver" ] || { echo "cannot find this run's Xvfb" >&2; exit 1; }

bench_workspace

ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() {
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}
now_ns() { date +%s%N; }
hz=$(getconf CLK_TCK)

# phase MODE NAME [slide]: one measured phase; its numbers go to $work/MODE.NAME.
phase() {
  local mode=$1 name=$2 out=$work/$1.$2
  local reader=""
  if [ "${3:-}" = slide ]; then
    bench_start_sliding
    sleep 1
  fi
  echo "  $name for $seconds s ..."
  local s=$(now_ns) g=$(ticks_of "$pid") x=$(ticks_of "$xserver") c=$(switches)
  sleep "$seconds"
  echo "start=$s end=$(now_ns) game=$(($(ticks_of "$pid") - g)) x=$(($(ticks_of "$xserver") - x))" \
    "switches=$(($(switches) - c))" >"$out"
  if [ -n "$driver" ]; then
    bench_stop_sliding
    sleep 0.5
  fi
}

# System calls of every thread while playing with no input, under strace (so not timed).
trace() {
  local mode=$1
  echo "  system calls for $traced s ..."
  local s=$(now_ns)
  strace -c -f -q -p "$pid" -o "$work/$mode.strace" &
  local tracer=$!
  sleep "$traced"
  kill -INT "$tracer"
  wait "$tracer" 2>/dev/null || true
  echo "start=$s end=$(now_ns)" >"$work/$mode.traced"
}

run_mode() {
  local mode=$1
  echo "$mode:"
  export KOBANZA_PRESENT_LOG=$work/$mode.log
  local full=""
  [ "$mode" = full ] && full=1
  bench_start_game "$game" "$build/run" "$work/run.$mode" KOBANZA_FULL_REDRAW=$full \
    LD_PRELOAD="$probe"
  echo "$bench_started_ns" >"$work/$mode.t0"
  sleep 1
  press a
  sleep 1
  phase "$mode" still
  phase "$mode" sliding slide
  trace "$mode"
  awk '/^VmRSS:/ { print "rss=" $2 } /^VmHWM:/ { print "hwm=" $2 }' "/proc/$pid/status" \
    >"$work/$mode.memory"
  if [ "$mode" = damage ]; then
    # Focus on the root window: the game's window loses it, and the game goes inactive.
    xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
    sleep 1
    phase "$mode" inactive
    xdotool windowfocus "$wid"
    sleep 0.5
  fi
  press Escape
  sleep 0.5
  press Return
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || echo "warning: the game exited with $rc" >&2
}

run_mode damage
run_mode full

# field FILE KEY: a value from a key=value line.
field() { tr ' ' '\n' <"$1" | awk -F= -v k="$2" '$1 == k { print $2 }'; }
# in_window LOG KIND START END: the log lines of one kind between two wall-clock marks.
in_window() { awk -v k="$2" -v s="$3" -v e="$4" '$1 == k && $3 >= s && $3 <= e' "$1"; }
pct() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", t / hz / s * 100 }'; }
# Median, 99th percentile and maximum of a column of numbers.
stats() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) { print "none"; exit }
  p = int(0.99 * NR + 0.999999); if (p < 1) p = 1
  printf "median %.2f ms, 99th percentile %.2f ms, max %.2f ms", v[int((NR + 1) / 2)], v[p], v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.1fx", b / a; else print "-" }'; }
per() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

area=$((678 * 416))
report_phase() {
  local mode=$1 name=$2 f=$work/$1.$2 log=$work/$1.log
  local s e frames
  s=$(field "$f" start)
  e=$(field "$f" end)
  frames=$(in_window "$log" t "$s" "$e" | wc -l)
  local presents pixels allocs
  presents=$(in_window "$log" p "$s" "$e" | wc -l)
  pixels=$(in_window "$log" p "$s" "$e" | awk -v a="$area" '{ n += ($4 < 0 ? a : $4) } END { print n + 0 }')
  allocs=$(in_window "$log" a "$s" "$e" | wc -l)
  echo "  $name: game $(pct "$(field "$f" game)")% of one core, X server $(pct "$(field "$f" x)")%"
  echo "    frames $frames, presented $presents," \
    "pixels presented per frame $(per "$pixels" "$frames") of $area"
  echo "    frame interval: $(in_window "$log" t "$s" "$e" |
    awk 'NR > 1 { printf "%.3f\n", ($2 - last) / 1e6 } { last = $2 }' | stats)"
  # Glyphs are rendered on their first use (a digit the seconds count shows for the first time):
  # the time since the last allocation tells that warm-up from a per-frame cost.
  local quiet
  quiet=$(in_window "$log" a "$s" "$e" | awk -v e="$e" 'END { printf "%.1f", (NR ? e - $3 : e - e) / 1e9 }')
  [ "$allocs" -eq 0 ] && quiet=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.1f", (e - s) / 1e9 }')
  echo "    context switches per frame $(per "$(field "$f" switches)" "$frames")," \
    "allocations by the game binary $allocs ($(per "$allocs" "$frames") per frame), none in the last $quiet s"
}

report_mode() {
  local mode=$1 log=$work/$1.log
  echo
  echo "== $2"
  report_phase "$mode" still
  report_phase "$mode" sliding
  local s e frames calls
  s=$(field "$work/$mode.traced" start)
  e=$(field "$work/$mode.traced" end)
  frames=$(in_window "$log" t "$s" "$e" | wc -l)
  calls=$(awk '$NF == "total" { print $4 }' "$work/$mode.strace")
  echo "  system calls per frame, no input (strace, $traced s): $(per "${calls:-0}" "$frames");" \
    "most: $(awk '$1 ~ /^[0-9.]+$/ && $NF != "total" { print $NF "=" $4 }' \
      "$work/$mode.strace" | sort -t= -k2 -nr | head -n 5 | tr '\n' ' ')"
  echo "  resident memory $(($(field "$work/$mode.memory" rss) / 1024)) MiB" \
    "(peak $(($(field "$work/$mode.memory" hwm) / 1024)) MiB)," \
    "start to first frame $(awk -v a="$(cat "$work/$mode.t0")" \
      -v b="$(awk '$1 == "p" { print $3; exit }' "$log")" 'BEGIN { printf "%.1f", (b - a) / 1e6 }') ms"
}

report_mode damage "drawing only what changed"
report_mode full "full redraw (KOBANZA_FULL_REDRAW=1)"
echo "  inactive: game $(pct "$(field "$work/damage.inactive" game)")% of one core," \
  "frames $(in_window "$work/damage.log" t "$(field "$work/damage.inactive" start)" \
    "$(field "$work/damage.inactive" end)" | wc -l) (goal 0)"

echo
echo "== full redraw / drawing what changed (goal >= 5x; goals: game <= 1%, X server <= 0.5%,"
echo "   frame interval median 16 ms and 99th percentile <= 17 ms, no allocations per frame)"
for name in still sliding; do
  echo "  $name: game $(ratio "$(field "$work/damage.$name" game)" "$(field "$work/full.$name" game)")," \
    "X server $(ratio "$(field "$work/damage.$name" x)" "$(field "$work/full.$name" x)")"
done
