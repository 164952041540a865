#!/usr/bin/env bash
# The real game binary in this X display (run it under xvfb-run), driven by xdotool and checked
# on screenshots of its window.  Usage: sdl_e2e.sh GAME RUN-DIR X11-CLOSE ICON-64-PNG
set -euo pipefail

game=$(realpath "$1")
rundir=$(realpath "$2")
closer=$(realpath "$3")
icon=$(realpath "$4")
work=$(mktemp -d)
pid=""
wid=""

cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

x_work=$work x_name=e2e-sdl x_log=$work/game.log
# shellcheck source=../support/x_driver.sh
source "$(dirname "$0")/../support/x_driver.sh"

# Which of the two buttons wears the focus ring: the left edge of Yes (251, 245) or of No
# (351, 245) in the 240 px box.
yes_focused() {
  shoot || return 1
  [ "$(pixel 450 150)" = "3A6EA5" ] && [ "$(pixel 251 245)" = "0078D7" ]
}

no_focused() {
  shoot || return 1
  [ "$(pixel 450 150)" = "3A6EA5" ] && [ "$(pixel 351 245)" = "0078D7" ]
}

# The pointer over No lights its face (inside its border, clear of the label).
no_hovered() {
  shoot || return 1
  [ "$(pixel 450 150)" = "3A6EA5" ] && [ "$(pixel 354 234)" = "E5F1FB" ]
}

box_gone() {
  shoot || return 1
  [ "$(pixel 450 150)" != "3A6EA5" ]
}

# On a Japanese desktop: the boxes' probes know the Japanese boxes,
# and the machine's own language (C.UTF-8 on CI) would choose English.
start_game() {
  (cd "$work" && exec env LC_ALL= LC_MESSAGES= LANGUAGE= LANG=ja_JP.UTF-8 \
    "$work/run/kobanza") >"$work/game.log" 2>&1 &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kobanza$' | sed -n 1p) ||
    fail "no window named Kobanza appeared"
  [ -n "$wid" ] || fail "no window named Kobanza appeared"
  echo "ok: window $wid"
}

exited() { ! kill -0 "$pid" 2>/dev/null; }

expect_exit_zero() {
  wait_for "the game to end" 20 exited
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
  echo "ok: exit code 0"
}

# The window as the game makes it; problem says what is not. Checked until it holds: coming
# back from full screen, the size and the place reach the server one after the other.
problem=""
window_as_made() {
  local info hints
  info=$(xwininfo -id "$wid" 2>&1) || true
  hints=$(xprop -id "$wid" WM_NORMAL_HINTS 2>&1) || true
  problem=""
  grep -q 'Width: 678$' <<<"$info" || problem="client width is not 678: $info"
  grep -q 'Height: 416$' <<<"$info" || problem="client height is not 416: $info"
  grep -q 'Absolute upper-left X:  50$' <<<"$info" || problem="window is not at x 50: $info"
  grep -q 'Absolute upper-left Y:  50$' <<<"$info" || problem="window is not at y 50: $info"
  [ "$(xdotool getwindowname "$wid")" = "Kobanza" ] || problem="title is not Kobanza"
  # Not resizable: the size hints pin the minimum and the maximum to the client size.
  grep -q 'minimum size: 678 by 416' <<<"$hints" || problem="no fixed minimum size: $hints"
  grep -q 'maximum size: 678 by 416' <<<"$hints" || problem="no fixed maximum size: $hints"
  [ -z "$problem" ]
}

check_window() {
  local deadline=$(($(date +%s) + 10))
  until window_as_made; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "$problem"
    sleep 0.1
  done
  echo "ok: 678x416 client area at (50, 50), titled Kobanza, not resizable"
}

# The window's _NET_WM_ICON is the installed 64 px icon, pixel for pixel: width, height, then
# one ARGB cardinal a pixel.
icon_as_installed() {
  xprop -id "$wid" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
    sed 's/^_NET_WM_ICON=//; s/, /\n/g' >"$work/icon.window"
  {
    echo 64
    echo 64
    convert "$icon" -depth 8 rgba:- | od -An -v -tu1 |
      awk '{ for (i = 1; i <= NF; ++i) { v[n++ % 4] = $i; if (n % 4 == 0)
             printf "%.0f\n", ((v[3] * 256 + v[0]) * 256 + v[1]) * 256 + v[2] } }'
  } >"$work/icon.expected"
  cmp -s "$work/icon.window" "$work/icon.expected"
}

# A portable copy of the run folder, the game beside its marker, so the build's own times stay
# untouched; it is started from another folder, which plays no part.
mkdir "$work/run"
cp -R "$rundir"/. "$work/run"
cp "$game" "$work/run/kobanza"
[ -f "$work/run/kobanza-portable.txt" ] || fail "the run folder has no portable marker"
make_title_references "$rundir/bitmap"

echo "== play, pause, quit"
start_game
check_window
wait_for "the window carries the game's icon" 10 icon_as_installed
wait_for "the title screen" 30 title_shown
# The reset's question and notice first: after them the keys must reach the game again.
hold_until d "D opens the reset question" 10 box_shown
press y
wait_for "Yes leaves the reset's notice open" 10 box_shown
press Return
wait_for "OK closes the notice" 10 box_gone
hold_until a "A starts a game after the boxes: the board is shuffled" 10 board_changed
hold_until s "S opens the pause box" 10 box_shown
press y
wait_for "Yes in the pause box brings back the title" 10 title_shown
press Escape
wait_for "Escape opens the quit box" 10 box_shown
press n
wait_for "No closes the quit box" 10 box_gone
wait_for "the title goes on after No" 10 title_shown
exited && fail "the game ended after No"
# Escape held: answering No with the mouse closes the box, and the key's auto-repeat opens a
# fresh one, its focus back on Yes.
xdotool keydown Escape
wait_for "held Escape opens the quit box" 10 yes_focused
xdotool mousemove --window "$wid" 395 245 mousedown 1
wait_for "the mouse on No moves the focus there" 10 no_focused
xdotool mouseup 1
wait_for "Escape's auto-repeat opens the box again after No" 10 yes_focused
xdotool keyup Escape
press n
wait_for "No closes the box again" 10 title_shown
press Escape
wait_for "Escape opens the quit box again" 10 box_shown
# The pointer still rests on No from before: away first, so that it moves onto the button.
xdotool mousemove --window "$wid" 20 20
sleep 0.1
xdotool mousemove --window "$wid" 395 245
wait_for "the button under the pointer is highlighted" 10 no_hovered
# Yes is the left one of two 88x28 buttons, 12 apart, right-aligned 20 px inside the
# 240 px box: centre (219 + 32 + 44, 143 + 88 + 14).
xdotool mousemove --window "$wid" 295 245 click 1
expect_exit_zero

echo "== the mouse"
start_game
wait_for "the title screen" 30 title_shown
xdotool mousemove --window "$wid" 600 380 click 1
wait_for "a click on the title starts a game" 10 board_changed
press Escape
wait_for "Escape opens the quit box" 10 box_shown
press y
expect_exit_zero

echo "== full screen"
start_game
wait_for "the title screen" 30 title_shown
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
full_screen() {
  xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }' |
    grep -qx "$screen"
}
alt_enter
wait_for "Alt+Enter fills the screen" 10 full_screen
x_origin_x=$(((${screen%x*} - 678) / 2))
x_origin_y=$(((${screen#*x} - 416) / 2))
wait_for "the title centred in it" 10 title_shown
[ "$(pixel 2 2)" = "000000" ] || fail "no black around the picture: $(pixel 2 2)"
echo "ok: black around the picture"
# A click on the black border is outside the client area: the title stays.
xdotool mousemove --window "$wid" 2 2 click 1
sleep 0.5
board_changed && fail "a click on the black border reached the game"
echo "ok: a click on the black border reaches nothing"
# A click on the picture reaches the game in its own coordinates.
xdotool mousemove --window "$wid" $((x_origin_x + 600)) $((x_origin_y + 380)) click 1
wait_for "a click in full screen starts a game" 10 board_changed
alt_enter
x_origin_x=0
x_origin_y=0
windowed() { xwininfo -id "$wid" | grep -q 'Width: 678$'; }
wait_for "Alt+Enter again brings the window back" 10 windowed
check_window
press Escape
wait_for "Escape opens the quit box" 10 box_shown
press y
expect_exit_zero

echo "== the close box"
start_game
wait_for "the title screen" 30 title_shown
"$closer" "$wid"
expect_exit_zero

# The box's blue caption bar somewhere down the middle of the window, however many lines.
caption_bar_shown() {
  shoot || return 1
  # grep -c reads to the end: grep -q would leave as soon as it matched, and convert writing
  # on into the closed pipe would fail the check under pipefail.
  convert "$work/shot.png" -crop 1x416+339+0 +repage txt:- | grep -c '#3A6EA5' >/dev/null
}

echo "== a sheet that cannot be loaded, told in a box as stderr reaches no terminal"
# Both languages' forms of the sheet, whichever the desktop's language picks.
rm "$work/run/bitmap/tip.bmp" "$work/run/bitmap/tip-en.bmp"
start_game
wait_for "the box naming the missing sheet" 10 caption_bar_shown
grep -q "cannot load bitmap/tip" "$work/game.log" || fail "no line on stderr for the sheet"
press Return
wait_for "the title once the box is answered" 30 title_shown
press Escape
wait_for "Escape opens the quit box" 10 box_shown
press y
expect_exit_zero

echo "== no Japanese face, told in a box as well"
cp "$rundir/bitmap/tip.bmp" "$rundir/bitmap/tip-en.bmp" "$work/run/bitmap/"
mkdir -p "$work/fonts-cache"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/fonts-cache</cachedir></fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf
# On a Japanese desktop, which needs the face.
start_game
unset FONTCONFIG_FILE
wait_for "the box saying no Japanese face was found" 10 caption_bar_shown
grep -q "no Japanese font found" "$work/game.log" || fail "no line on stderr for the face"
press Return
wait_for "the title once the box is answered" 30 title_shown
press Escape
wait_for "Escape opens the quit box" 10 box_shown
press y
expect_exit_zero
echo "PASS"
