#!/usr/bin/env bash
# The game as a native Wayland client, with no X display of its own: weston on its X11 backend
# (which gives it a seat) in this X display (run under xvfb-run, 1400x900), the game's picture
# found in screenshots taken through the compositor.
#   wayland_e2e.sh GAME RUN-DIR FIND-PICTURE
# Exits 77 (skipped) with the reason where weston cannot start.
set -euo pipefail

game=$(realpath "$1")
rundir=$(realpath "$2")
finder=$(realpath "$3")
work=$(mktemp -d)
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=kobanza-e2e
westonPid=""
gamePid=""

cleanup() {
  keep_logs_unless_passed "$?"
  if [ -n "$gamePid" ]; then kill "$gamePid" 2>/dev/null || true; fi
  if [ -n "$westonPid" ]; then kill "$westonPid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

x_work=$work x_name=e2e-wayland x_log=$work/game.log x_kept_logs=$work/weston.log
# shellcheck source=../support/x_driver.sh
source "$(dirname "$0")/../support/x_driver.sh"

command -v weston >/dev/null || skip "weston is not installed"
command -v weston-screenshooter >/dev/null || skip "weston-screenshooter is not installed"
# --debug lets any client take screenshots; --no-config keeps a weston.ini of this machine out.
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --socket="$socket" \
  --width=1400 --height=900 --idle-time=0 --debug --no-config >"$work/weston.log" 2>&1 &
westonPid=$!
deadline=$(($(date +%s) + 15))
until [ -S "$runtime/$socket" ]; do
  kill -0 "$westonPid" 2>/dev/null || skip "weston cannot start here: $(tail -1 "$work/weston.log")"
  [ "$(date +%s)" -lt "$deadline" ] || skip "weston made no socket in 15 s"
  sleep 0.1
done
echo "ok: weston runs"

wayland() { env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" "$@"; }

# The solved board as the title draws it, at scale 1 and 2.
sheet=$rundir/bitmap/number.bmp
convert "$sheet" \
  \( -clone 0 -crop 320x80+0+0 \) \( -clone 0 -crop 320x80+320+0 \) \
  \( -clone 0 -crop 320x80+640+0 \) \( -clone 0 -crop 320x80+960+0 \) \
  -delete 0 +repage -append -depth 8 "$work/board1.ppm"
convert "$work/board1.ppm" -scale 200% "$work/board2.ppm"

shoot() {
  rm -f "$work"/wayland-screenshot*.png
  (cd "$work" && wayland timeout 10 weston-screenshooter >/dev/null 2>&1) || return 1
  mv "$work"/wayland-screenshot*.png "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -depth 8 "$work/shot.ppm"
}

# found_at SCALE: the ordered board at that scale is in the picture; its corner in $at.
at=""
found_at() {
  shoot || return 1
  at=$("$finder" "$work/shot.ppm" "$work/board$1.ppm") || return 1
}
board_gone() { shoot && ! "$finder" "$work/shot.ppm" "$work/board1.ppm" >/dev/null; }

mkdir "$work/run" "$work/home"
cp -R "$rundir"/. "$work/run"
# The player's own choice of driver would hide the game's; SDL's Wayland driver is the only
# one that can work here, as no X display is given.
# In Japanese, whose quit box the probes know, whatever the machine's own language.
(cd "$work/run" && exec env -u SDL_VIDEODRIVER -u DISPLAY KOBANZA_LANG=ja \
  HOME="$work/home" \
  WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" "$game") >"$work/game.log" 2>&1 &
gamePid=$!

wait_for "the window maps and draws the title, seen through the compositor" 30 found_at 1
read -r boardX boardY <<<"$at"
echo "ok: the board at ($boardX, $boardY)"

# Keys come from weston's seat, which the X pointer's window feeds.
xdotool mousemove 700 890
alt_enter
# 1400x900 takes the picture at scale 2, 1356x832, centred: its board 96 px in.
centred() { found_at 2 && [ "$at" = "$(((1400 - 1356) / 2 + 96)) $(((900 - 832) / 2 + 96))" ]; }
wait_for "Alt+Enter: full screen, the picture at scale 2 centred" 15 centred
alt_enter
wait_for "Alt+Enter again: the window back at scale 1" 15 found_at 1

xdotool keydown a
wait_for "A starts a game: the board is shuffled" 15 board_gone
xdotool keyup a
quit_by_escape_and_y "$gamePid"
gamePid=""
[ ! -s "$work/game.log" ] || fail "the game printed: $(cat "$work/game.log")"
echo "PASS"
