# The X driver that the scripts testing a game in an X server source: failing with what was
# last seen, waiting on a check, keys held until they show, shots of a window, and an X server
# of one's own. Not run by itself.
#
# The sourcing script sets x_work (a scratch folder; shots land in $x_work/shot.png) and may set
# x_name (the failure picture is then kept as $PWD/$x_name-failure.png), x_log (a file shown on
# failure, line by line), x_prefix (put before every message) and x_on_fail (a function run on
# failure, to show more). While a check runs, x_problem may say what it saw wrong, for the
# message if it times out; x_quiet set keeps wait_for from telling each check that held.

x_name=${x_name:-}
x_log=${x_log:-}
x_prefix=${x_prefix:-}
x_on_fail=${x_on_fail:-}
x_problem=""
x_quiet=""

fail() {
  echo "${x_prefix}FAIL: $*" >&2
  if [ -n "$x_name" ] && [ -f "$x_work/shot.png" ]; then
    cp "$x_work/shot.png" "$PWD/$x_name-failure.png" &&
      echo "last screenshot: $PWD/$x_name-failure.png" >&2
  fi
  if [ -n "$x_log" ] && [ -f "$x_log" ]; then sed 's/^/game: /' "$x_log" >&2; fi
  if [ -n "$x_on_fail" ]; then "$x_on_fail" >&2 || true; fi
  exit 1
}

# A test that cannot run here says why; CTest counts exit code 77 as skipped.
skip() {
  echo "${x_prefix}SKIP: $*"
  exit 77
}

# Retries CHECK... every 0.1 s until it holds or SECONDS run out; CI machines can be slow.
#   wait_for WHAT SECONDS CHECK...
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$(($(date +%s) + seconds))
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] ||
      fail "timed out after ${seconds}s waiting for: $what${x_problem:+ ($x_problem)}"
    sleep 0.1
  done
  [ -n "$x_quiet" ] || echo "${x_prefix}ok: $what"
}

# A key held for 150 ms: enough for keys the game takes as key messages (Escape, the boxes').
press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

# Each key held across a few of the game's 16 ms polls, and let go for as long.
press_keys() {
  local -a chain=()
  local key
  for key in "$@"; do chain+=(keydown "$key" sleep 0.06 keyup "$key" sleep 0.06); done
  xdotool "${chain[@]}"
}

# Keys the game polls once a frame go unseen when let go before a busy machine polls again, so
# they are held down until what they do shows.
#   hold_until KEY WHAT SECONDS CHECK...
hold_until() {
  local key=$1
  shift
  xdotool keydown "$key"
  wait_for "$@"
  xdotool keyup "$key"
}

# Escape, then Y for the quit question a second later: the game, process PID (a child of this
# shell), must end with exit code 0.
#   quit_by_escape_and_y PID
quit_by_escape_and_y() {
  xdotool key Escape
  sleep 1
  xdotool key y
  wait_for "Escape and Y end the game" 15 bash -c "! kill -0 $1 2>/dev/null"
  local rc=0
  wait "$1" || rc=$?
  [ "$rc" = 0 ] || fail "exit code $rc after Escape and Y"
}

# A shot of window $wid into $x_work/shot.png.
shoot() { import -window "$wid" "$x_work/shot.png" 2>/dev/null; }

# Pixels of region GEOMETRY (WxH+X+Y) that differ between two images.
#   differing IMAGE REFERENCE GEOMETRY
differing() {
  convert "$1" -crop "$3" +repage "$x_work/region-a.png"
  convert "$2" -crop "$3" +repage "$x_work/region-b.png"
  compare -metric AE "$x_work/region-a.png" "$x_work/region-b.png" null: 2>&1 || true
}

# An X server of this script's own, for scripts not run under xvfb-run. Xvfb picks a free
# display itself and tells which: no race with other servers starting. Sets DISPLAY and
# x_server; stop_x ends it.
#   start_x [SCREEN]   (default 1024x768x24)
start_x() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$x_work/display" \
    2>"$x_work/xvfb.log" &
  x_server=$!
  wait_for "Xvfb" 30 test -s "$x_work/display"
  export DISPLAY=":$(head -n 1 "$x_work/display")"
}

stop_x() {
  if [ -n "${x_server:-}" ]; then
    kill "$x_server" 2>/dev/null || true
    wait "$x_server" 2>/dev/null || true
    x_server=""
  fi
}
