#!/usr/bin/env bash
# How much the SDL game wakes and works while nothing changes, under Xvfb, twice in the same X
# server: the resting loop (as shipped) and the loop that draws every frame
# (KOBANZA_EVERY_FRAME=1). For each: CPU of the game and of the X server, the game's wake-ups (its
# threads' voluntary context switches) and presents a second, on the title and on the play screen
# with no input, and with a tile sliding every 500 ms; then the time from start to the window
# mapped and to the first frame presented, the median of several starts.
# Usage: bench/rest_bench.sh [BUILD-DIR] [SECONDS] [STARTS]   (make bench: build/, 20 s, 12)
set -euo pipefail

# shellcheck source=bench_x.sh
source "$(dirname "$0")/bench_x.sh"
bench_in_x "$@"

build=$(realpath "${1:-build}")
seconds=${2:-20}
starts=${3:-12}
game=$build/kobanza
probe=$build/bench/present_probe.so
bench_require "$game" "$probe" "$build/run/bitmap"
xserver=$(pgrep -P "$PPID" -x Xvfb | head -n 1 || true)
[ -n "$xserver" ] || { echo "cannot find this run's Xvfb" >&2; exit 1; }

bench_workspace
hz=$(getconf CLK_TCK)
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() {
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}
now_ns() { date +%s%N; }
presents_between() { awk -v s="$2" -v e="$3" '$1 == "p" && $3 >= s && $3 <= e' "$1" | wc -l; }

# phase MODE NAME: CPU, wake-ups and presents over $seconds.
phase() {
  local mode=$1 name=$2
  local s g x w
  s=$(now_ns) g=$(ticks_of "$pid") x=$(ticks_of "$xserver") w=$(wakeups)
  sleep "$seconds"
  local e dg dx dw
  e=$(now_ns) dg=$(($(ticks_of "$pid") - g)) dx=$(($(ticks_of "$xserver") - x))
  dw=$(($(wakeups) - w))
  echo "$mode $name $s $e $dg $dx $dw" >>"$work/phases"
}

run_mode() {
  local mode=$1 every=""
  [ "$mode" = every ] && every=1
  echo "$mode: title, play screen, sliding, $seconds s each ..."
  export KOBANZA_PRESENT_LOG=$work/$mode.log
  bench_start_game "$game" "$build/run" "$work/run.$mode" KOBANZA_EVERY_FRAME=$every \
    LD_PRELOAD="$probe"
  sleep 2
  phase "$mode" title
  press a
  sleep 1
  phase "$mode" play
  bench_start_sliding
  sleep 1
  phase "$mode" sliding
  bench_stop_sliding
  sleep 0.5
  press Escape
  sleep 0.5
  press Return
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || true
  pid=""
}

# Start to the window mapped (xdotool sees it) and to its first present, the medians.
time_starts() {
  local mode=$1 every=""
  [ "$mode" = every ] && every=1
  : >"$work/$mode.starts"
  for i in $(seq "$starts"); do
    export KOBANZA_PRESENT_LOG=$work/$mode.start$i.log
    bench_start_game "$game" "$build/run" "$work/start.$mode.$i" KOBANZA_EVERY_FRAME=$every \
      LD_PRELOAD="$probe"
    sleep 0.5
    kill -TERM "$pid"
    wait "$pid" || true
    pid=""
    local mapped first
    mapped=$(awk '$1 == "m" { print $3; exit }' "$work/$mode.start$i.log")
    first=$(awk '$1 == "p" { print $3; exit }' "$work/$mode.start$i.log")
    echo "$(((${mapped:-0} - bench_started_ns) / 1000)) $(((${first:-0} - bench_started_ns) / 1000))" \
      >>"$work/$mode.starts"
    rm -rf "$work/start.$mode.$i"
  done
}

run_mode rest
run_mode every
time_starts rest

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
echo
echo "== at rest and sliding (game + X server; goals: title <= 0.05%, play <= 0.35%, wake-ups a"
echo "   second at most presents + 1, sliding no more than before)"
while read -r mode name s e dg dx dw; do
  presents=$(presents_between "$work/$mode.log" "$s" "$e")
  awk -v m="$mode" -v n="$name" -v g="$dg" -v x="$dx" -v w="$dw" -v p="$presents" -v hz="$hz" \
    -v t="$seconds" 'BEGIN { printf "  %-5s %-8s game %.2f%% + X %.2f%% = %.2f%% of a core;" \
      " wake-ups %.1f/s, presents %.1f/s\n", m, n, g / hz / t * 100, x / hz / t * 100,
      (g + x) / hz / t * 100, w / t, p / t }'
done <"$work/phases"
echo "  start to window mapped $(awk '{ print $1 }' "$work/rest.starts" | median) ms," \
  "to the first frame $(awk '{ print $2 }' "$work/rest.starts" | median) ms" \
  "(median of $starts; goals 30 and 45 ms)"
