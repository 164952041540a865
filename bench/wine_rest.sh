#!/usr/bin/env bash
# The Windows game under wine at rest on its title, resting and drawing every frame
# (KOBANZA_EVERY_FRAME=1): CPU of the game and of wineserver, and the game's context switches a
# second, each over SECONDS in an X server of its own.
# Usage: bench/wine_rest.sh GAME-FOLDER [SECONDS]  (the folder holding kobanza.exe and its files)
set -euo pipefail

if [ -z "${KOBANZA_BENCH_DISPLAY:-}" ]; then
  export KOBANZA_BENCH_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

folder=$(realpath "$1")
seconds=${2:-20}
[ -f "$folder/kobanza.exe" ] || { echo "no kobanza.exe in $folder" >&2; exit 1; }
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wineboot -i >/dev/null 2>&1 || true
hz=$(getconf CLK_TCK)
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# The process of that name running in this script's wine prefix (other wine programs may run).
ours() {
  local p
  for p in $(pgrep -f "$1"); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$p"
      return
    fi
  done
}

measure() {
  local mode=$1 every=""
  [ "$mode" = every ] && every=1
  cp -R "$folder" "$work/game.$mode"
  (cd "$work/game.$mode" && KOBANZA_EVERY_FRAME=$every exec wine kobanza.exe) >/dev/null 2>&1 &
  timeout 60 xdotool search --sync --onlyvisible --name '^Kobanza$' >/dev/null
  local wid
  wid=$(xdotool search --onlyvisible --name '^Kobanza$' | head -n 1)
  xdotool windowactivate "$wid" 2>/dev/null || true
  sleep 3
  local game server
  game=$(ours kobanza.exe)
  server=$(ours wineserver)
  [ -n "$game" ] && [ -n "$server" ] || { echo "cannot find the game or wineserver" >&2; exit 1; }
  local g s c
  g=$(ticks_of "$game") s=$(ticks_of "$server") c=$(switches "$game")
  sleep "$seconds"
  awk -v m="$mode" -v g="$(($(ticks_of "$game") - g))" -v s="$(($(ticks_of "$server") - s))" \
    -v c="$(($(switches "$game") - c))" -v hz="$hz" -v t="$seconds" 'BEGIN {
      printf "  %-5s title: game %.2f%% + wineserver %.2f%% of a core; %.1f context switches a second\n",
        m, g / hz / t * 100, s / hz / t * 100, c / t }'
  wineserver -k 2>/dev/null || true
  sleep 1
}

echo "== wine, title at rest (goal: game and wineserver <= 0.5%)"
measure rest
measure every
