#!/usr/bin/env bash
# Ending on request: SIGTERM, SIGINT and SIGHUP end the real game from any state, its boxes
# included, with exit code 0 and the ranking whole; a display that accepts the connection but
# never answers (a stopped X server) gives one line and exit code 1 within seconds, and a signal
# then ends the game at once. Usage: sdl_signals.sh GAME RUN-DIR
set -euo pipefail

game=$(realpath "$1")
rundir=$(realpath "$2")
work=$(mktemp -d)
pid=""
server=""

cleanup() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  if [ -n "$server" ]; then
    kill -CONT "$server" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

x_work=$work x_log=$work/game.log
# shellcheck source=../support/x_driver.sh
source "$(dirname "$0")/../support/x_driver.sh"

exited() { ! kill -0 "$pid" 2>/dev/null; }

# On a Japanese desktop, whose boxes these probes know.
start_game() {
  (cd "$work/run" && LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 exec "$game") >"$work/game.log" 2>&1 &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kobanza$' | sed -n 1p) ||
    fail "no window named Kobanza appeared"
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
}


# A and S are polled once a frame: held until the box shows.
hold_until_box() {
  xdotool keydown "$1"
  wait_for "$2" 10 box_shown
  xdotool keyup "$1"
}

# Sends the signal and expects the game gone within a few seconds, exit code 0.
expect_ended_by() {
  local signal=$1 state=$2
  kill "-$signal" "$pid"
  wait_for "SIG$signal to end the game ($state)" 5 exited
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "SIG$signal ($state): exit code $rc, expected 0"
  cmp -s "$work/run/rank.dat" "$rundir/rank.dat" || fail "SIG$signal ($state) changed rank.dat"
  echo "ok: SIG$signal ends the game ($state)"
}

mkdir "$work/run"
cp -R "$rundir"/. "$work/run"

# Each row: the signal, then how the game is brought into its state.
title() { sleep 0.5; }
quit_box() { press Escape && wait_for "Escape opens the quit box" 10 box_shown; }
reset_box() { hold_until_box d "D opens the reset question"; }
pause_box() {
  xdotool keydown a && sleep 0.5 && xdotool keyup a
  hold_until_box s "S opens the pause box"
}
playing() { xdotool keydown a && sleep 0.5 && xdotool keyup a; }

for row in "TERM title" "TERM quit_box" "INT quit_box" "HUP quit_box" "TERM reset_box" \
  "INT pause_box" "HUP playing"; do
  signal=${row% *}
  state=${row#* }
  start_game
  "$state"
  expect_ended_by "$signal" "$state"
done

# A box answered No after a signal came: the game still ends.
start_game
quit_box
kill -TERM "$pid"
press n || true
wait_for "SIGTERM to end the game though the box was answered" 5 exited
wait "$pid" || fail "exit code $? after SIGTERM and No"
pid=""
echo "ok: SIGTERM then No in the box still ends the game"

# A stopped X server accepts connections but never answers.
# A display number no other server holds, and the socket checked to be this server's.
number=$((100 + RANDOM % 800))
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
  number=$((number + 1))
done
display=:$number
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
wait_for "the stopped server's socket" 10 test -S "/tmp/.X11-unix/X$number"
kill -0 "$server" 2>/dev/null || fail "Xvfb did not start on $display"
kill -STOP "$server"

started=$(date +%s)
rc=0
(cd "$work/run" && DISPLAY=$display WAYLAND_DISPLAY= timeout 30 "$game") >"$work/game.log" 2>&1 ||
  rc=$?
took=$(($(date +%s) - started))
[ "$rc" -eq 1 ] || fail "a stalled display: exit code $rc, expected 1"
[ "$took" -le 15 ] || fail "a stalled display held the game for $took s"
[ "$(wc -l <"$work/game.log")" -eq 1 ] || fail "a stalled display: not one line"
grep -q "^kobanza: the display does not answer (DISPLAY=$display" "$work/game.log" ||
  fail "a stalled display is not named"
echo "ok: a stalled display gives one line and exit code 1 after $took s"

(cd "$work/run" && DISPLAY=$display WAYLAND_DISPLAY= exec "$game") >"$work/game.log" 2>&1 &
pid=$!
sleep 1
kill -TERM "$pid"
wait_for "SIGTERM to end the game while the display does not answer" 2 exited
pid=""
echo "ok: SIGTERM ends the game while the display does not answer"

# The display stops answering in the middle of a game: a signal still ends it within a second
# or two, and without one the watch gives up on the display with one line and exit code 1.
kill -CONT "$server"
mid_game() {
  (cd "$work/run" && DISPLAY=$display WAYLAND_DISPLAY= exec "$game") >"$work/game.log" 2>&1 &
  pid=$!
  DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Kobanza$' >/dev/null ||
    fail "no window on the display that is to stop"
  sleep 0.5
  kill -STOP "$server"
  sleep 0.5
}
mid_game
# Sent twice 30 ms apart, as timeout(1) sends one to the game and one to its group: the echo
# is the same request, so the game still has its second's grace rather than ending at once.
# The game may still end itself (0) at any time; ended by the watch, it has had its grace.
kill -TERM "$pid"
sleep 0.03
kill -TERM "$pid"
sent=$(date +%s%N)
wait_for "SIGTERM to end the game once the display stopped answering" 3 exited
rc=0
wait "$pid" || rc=$?
took=$((($(date +%s%N) - sent) / 1000000))
[ "$rc" -eq 0 ] || [ "$took" -ge 800 ] ||
  fail "a SIGTERM's echo ended the game at once (exit code $rc after $took ms), without its grace"
pid=""
cmp -s "$work/run/rank.dat" "$rundir/rank.dat" || fail "the stopped display's end changed rank.dat"
echo "ok: SIGTERM ends the game when the display stops answering mid-game"

kill -CONT "$server"
mid_game
started=$(date +%s)
rc=0
wait_for "the watch to give up on the stopped display" 15 exited
wait "$pid" || rc=$?
pid=""
took=$(($(date +%s) - started))
[ "$rc" -eq 1 ] || fail "a display stopped mid-game: exit code $rc, expected 1"
grep -q "^kobanza: the display does not answer (DISPLAY=$display" "$work/game.log" ||
  fail "a display stopped mid-game is not named: $(cat "$work/game.log")"
echo "ok: a display stopped mid-game gives one line and exit code 1 after $took s"
echo "PASS"
