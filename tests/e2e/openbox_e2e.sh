#!/usr/bin/env bash
# The game under a window manager (openbox, in this X display: run under xvfb-run, 1600x1000):
# Alt+Enter thirty times there and back, each time the manager's full screen at (0, 0) over the
# whole screen with the picture at scale 2 centred, and the window back at its place; then a
# full screen that the manager makes by itself (wmctrl), scaled the same way; then the first
# click on the window while another has the focus, which counts.
#   openbox_e2e.sh GAME RUN-DIR FIND-PICTURE
# Exits 77 (skipped) with the reason where openbox or wmctrl is missing.
set -euo pipefail

game=$(realpath "$1")
rundir=$(realpath "$2")
finder=$(realpath "$3")
work=$(mktemp -d)
managerPid=""
gamePid=""
wid=""

cleanup() {
  keep_logs_unless_passed "$?"
  if [ -n "$gamePid" ]; then kill "$gamePid" 2>/dev/null || true; fi
  if [ -n "$managerPid" ]; then kill "$managerPid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

x_work=$work x_name=e2e-openbox x_log=$work/game.log x_kept_logs=$work/openbox.log
# shellcheck source=../support/x_driver.sh
source "$(dirname "$0")/../support/x_driver.sh"

command -v openbox >/dev/null || skip "openbox is not installed"
command -v wmctrl >/dev/null || skip "wmctrl is not installed"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
managerPid=$!
manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "openbox manages the display" 15 manager_runs

sheet=$rundir/bitmap/number.bmp
convert "$sheet" \
  \( -clone 0 -crop 320x80+0+0 \) \( -clone 0 -crop 320x80+320+0 \) \
  \( -clone 0 -crop 320x80+640+0 \) \( -clone 0 -crop 320x80+960+0 \) \
  -delete 0 +repage -append -depth 8 "$work/board1.ppm"
convert "$work/board1.ppm" -scale 200% "$work/board2.ppm"

# board_at SCALE X Y: the ordered board at that scale has its corner at (X, Y) of the screen.
board_at() {
  import -window root "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -depth 8 "$work/shot.ppm"
  local at
  at=$("$finder" "$work/shot.ppm" "$work/board$1.ppm") || { x_problem="no board at scale $1"; return 1; }
  [ "$at" = "$2 $3" ] || { x_problem="the board at scale $1 is at $at, not $2 $3"; return 1; }
}

# geometry: the client area's "X Y W H" on the screen, and the manager's state for it.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
full_state() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
is_full() {
  x_problem="at $(geometry)"
  [ "$(geometry)" = "0 0 1600 1000" ] && full_state
}
is_windowed() {
  x_problem="at $(geometry), not $windowed"
  [ "$(geometry)" = "$windowed" ] && ! full_state
}
# 1600x1000 takes the picture at scale 2, 1356x832, centred: its board 96 px in.
full_x=$(((1600 - 1356) / 2 + 96))
full_y=$(((1000 - 832) / 2 + 96))

mkdir "$work/run" "$work/home"
cp -R "$rundir"/. "$work/run"
# In Japanese, whose quit box the probes know, whatever the machine's own language.
(cd "$work/run" && exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY KOBANZA_LANG=ja \
  HOME="$work/home" "$game") >"$work/game.log" 2>&1 &
gamePid=$!
found() { wid=$(xdotool search --name '^Kobanza$' 2>/dev/null | sed -n 1p) && [ -n "$wid" ]; }
wait_for "the game's window" 30 found
# The window's place is read once openbox has framed and placed it: read sooner, under load,
# it is where the game asked, before the frame pushed the client down.
framed() {
  x_problem="no frame yet"
  [[ "$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null)" == *=* ]] || return 1
  local before
  before=$(geometry)
  sleep 0.3
  x_problem="moving: at $before, then $(geometry)"
  [ "$(geometry)" = "$before" ]
}
wait_for "openbox frames the window" 15 framed
windowed=$(geometry)
read -r winX winY _ _ <<<"$windowed"
wait_for "the title in the window at ($winX, $winY)" 30 board_at 1 $((winX + 48)) $((winY + 48))

x_quiet=1
for round in $(seq 1 30); do
  alt_enter
  wait_for "round $round: full screen" 15 is_full
  wait_for "round $round: the picture centred at scale 2" 15 board_at 2 "$full_x" "$full_y"
  alt_enter
  wait_for "round $round: back at $windowed" 15 is_windowed
  wait_for "round $round: the picture in the window again" 15 board_at 1 $((winX + 48)) $((winY + 48))
done
x_quiet=""
echo "ok: thirty round trips, full screen at (0, 0) over 1600x1000 with the picture centred," \
  "the window back at $windowed each time"

wmctrl -i -r "$wid" -b add,fullscreen
wait_for "the manager's own full screen covers the screen" 15 is_full
wait_for "and scales the picture the same way" 15 board_at 2 "$full_x" "$full_y"
wmctrl -i -r "$wid" -b remove,fullscreen
wait_for "the manager ends it: the window back at $windowed" 15 is_windowed
wait_for "the picture in the window again" 15 board_at 1 $((winX + 48)) $((winY + 48))

# Another window takes the focus; the first click on the game's counts, as on Windows.
xmessage -geometry +900+700 "another window" &
otherPid=$!
focus_elsewhere() {
  local focused
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  x_problem="the focus is on $focused"
  [ "$focused" != "$wid" ]
}
wait_for "another window has the focus" 15 focus_elsewhere
board_gone() { ! board_at 1 $((winX + 48)) $((winY + 48)); }
xdotool mousemove --window "$wid" 600 380 click 1
wait_for "the first click on the unfocused window starts a game" 15 board_gone
kill "$otherPid" 2>/dev/null || true

quit_by_escape_and_y "$gamePid"
gamePid=""
echo "PASS"
