# The X driver that the scripts testing a game in an X server source: failing with what was
# last seen, waiting on a check, keys held until they show, shots of a window, the title, the
# board and the SDL box checked on them, the board solved by keys, the quit by Escape and Y, the
# ranking's record of a game, and an X server of one's own. Not run by itself.
#
# The sourcing script sets x_work (a scratch folder; shots land in $x_work/shot.png) and may set
# x_name (the failure picture is then kept as $PWD/$x_name-failure.png), x_log (a file shown on
# failure, line by line), x_prefix (put before every message) and x_on_fail (a function run on
# failure, to show more). While a check runs, x_problem may say what it saw wrong, for the
# message if it times out; x_quiet set keeps wait_for from telling each check that held.
# The game's picture, 678x416, is what x_picture writes to $x_work/picture.png: by default a shot
# of window $wid with the picture's corner at (x_origin_x, x_origin_y), as full screen centres it
# on black. x_keep, a folder, keeps the pictures the checks are asked to keep.
# x_kept_logs lists logs (the window manager's, the compositor's; start_x adds the X server's)
# that a failure keeps as $PWD/$x_name-FILE and tails; a script whose cleanup deletes them calls
# keep_logs_unless_passed "$?" there first, for failures that never reached fail.

x_name=${x_name:-}
x_log=${x_log:-}
x_prefix=${x_prefix:-}
x_on_fail=${x_on_fail:-}
x_picture=${x_picture:-window_picture}
x_keep=${x_keep:-}
x_origin_x=0
x_origin_y=0
x_kept_logs=${x_kept_logs:-}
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
  keep_logs
  exit 1
}

keep_logs() {
  local file kept
  for file in $x_kept_logs; do
    [ -f "$file" ] || continue
    kept=$PWD/${x_name:-x-test}-$(basename "$file")
    cp "$file" "$kept" && echo "${x_prefix}kept $kept, which ends:" >&2
    tail -5 "$file" | sed "s/^/$(basename "$file"): /" >&2
  done
  x_kept_logs=""
}

# Keeps the logs unless STATUS is a pass (0) or a skip (77).
keep_logs_unless_passed() {
  [ "$1" -eq 0 ] || [ "$1" -eq 77 ] || keep_logs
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

# Alt+Enter, held as press() holds a key: full screen and back.
alt_enter() {
  xdotool keydown alt keydown Return
  sleep 0.15
  xdotool keyup Return keyup alt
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

# The colour (RRGGBB) of pixel X Y of the last shot.
pixel() { convert "$x_work/shot.png" -format "%[hex:p{$1,$2}]" info:; }

# The SDL backend's box, centred in the window, is at least 240 px wide and 130 px high for one
# line of text: its caption bar is blue at (450, 150), its face light grey at (450, 200).
box_shown() {
  shoot || return 1
  [ "$(pixel 450 150)" = "3A6EA5" ] && [ "$(pixel 450 200)" = "F0F0F0" ]
}

window_picture() {
  shoot &&
    convert "$x_work/shot.png" -crop "678x416+$x_origin_x+$x_origin_y" +repage \
      "$x_work/picture.png"
}

# Pixels of region GEOMETRY (WxH+X+Y) that differ between two images, as a whole number ("" on
# an error). A step of 2% in a channel is forgiven: wine may round the sheets' colours on their
# way to the screen, and a wrong tile or text differs by far more.
#   differing IMAGE REFERENCE GEOMETRY
differing() {
  local count
  convert "$1" -crop "$3" +repage "$x_work/region-a.png" &&
    convert "$2" -crop "$3" +repage "$x_work/region-b.png" || return 0
  count=$(compare -metric AE -fuzz 2% "$x_work/region-a.png" "$x_work/region-b.png" null: 2>&1 ||
    true)
  [[ $count =~ ^[0-9.e+]+$ ]] && printf '%.0f\n' "$count"
}

# The title as the sheets in folder BITMAPS draw it, into $x_work/title-reference.png: the
# background, and the board solved, cell v showing face v of the tile sheet. Its texts and
# mascots are not in it: the checks look at the left margin and the board only.
#   make_title_references BITMAPS
make_title_references() {
  convert "$1/background.bmp" \
    \( "$1/number.bmp" -crop 320x80+0+0 +repage \) \( "$1/number.bmp" -crop 320x80+320+0 +repage \) \
    \( "$1/number.bmp" -crop 320x80+640+0 +repage \) \( "$1/number.bmp" -crop 320x80+960+0 +repage \) \
    \( -clone 1-4 -append \) -delete 1-4 -geometry +48+48 -composite "$x_work/title-reference.png"
}

# The picture now, kept in $x_keep as NAME when both are given.
take_picture() {
  "$x_picture" || return 1
  if [ -n "${1:-}" ] && [ -n "$x_keep" ]; then cp "$x_work/picture.png" "$x_keep/$1"; fi
}

# The title: its left margin and its board exactly as the sheets draw them.
#   title_shown [NAME]
title_shown() {
  take_picture "${1:-}" || return 1
  [ "$(differing "$x_work/picture.png" "$x_work/title-reference.png" 40x416+0+0)" = 0 ] &&
    [ "$(differing "$x_work/picture.png" "$x_work/title-reference.png" 320x320+48+48)" = 0 ]
}

# A game on the board: more of it differs from the title's than one cell (80x80 = 6400 pixels).
# The cursor's ring alone changes less than a cell; a shuffle moves nearly every tile.
#   board_changed [NAME]
board_changed() {
  take_picture "${1:-}" || return 1
  local n
  n=$(differing "$x_work/picture.png" "$x_work/title-reference.png" 320x320+48+48)
  [ -n "$n" ] && [ "$n" -gt 6400 ]
}

# Reads the shuffled board off the picture, solves it and plays the keys, from a cursor sent to
# the top-left cell, until DONE (a check) holds; a round that missed a key is read and solved
# again. x_solver is solve_board (tests/support), x_faces the tile sheet as raw RGB (convert
# number.bmp rgb:FILE); with x_keep set, each round's last picture is kept there.
#   solve_by_keys DONE
solve_by_keys() {
  local done=$1 round deadline
  local -a keys
  for round in 1 2 3; do
    press_keys Up Up Up Left Left Left
    sleep 0.3
    "$x_picture" || fail "no picture of the game"
    convert "$x_work/picture.png" -crop 320x320+48+48 +repage rgb:"$x_work/board.rgb"
    "$x_solver" "$x_work/board.rgb" "$x_faces" >"$x_work/plan.txt" ||
      fail "the board could not be read off the screen"
    echo "${x_prefix}ok: round $round, $(wc -l <"$x_work/plan.txt") keys"
    mapfile -t keys <"$x_work/plan.txt"
    press_keys "${keys[@]}"
    deadline=$((SECONDS + 5))
    while [ $SECONDS -lt $deadline ]; do
      "$done" && return 0
      sleep 0.2
    done
    take_picture "after-round-$round.png" || true
  done
  fail "the board was not solved after three rounds"
}

# A record of today in ranking file RANK, its time at most MOST seconds, as rank_records
# (tests/support, $x_rank_records) reads the file with the game's own layout; WHERE names the
# file in the message.
#   check_todays_time RANK MOST WHERE
check_todays_time() {
  local today seconds text found="" records
  today=$(date +%Y/%m/%d)
  records=$("$x_rank_records" "$1") || fail "$1 is not a ranking file"
  while read -r seconds text; do
    if [ "${text:0:10}" = "$today" ]; then
      [ "$seconds" -le "$2" ] || fail "the recorded time $seconds s is longer than the game"
      found="$text, $seconds s"
    fi
  done <<<"$records"
  [ -n "$found" ] || fail "no record of today's game in $3: $records"
  echo "${x_prefix}ok: today's game is in $3 ($found)"
}

# An X server of this script's own, for scripts not run under xvfb-run. Xvfb picks a free
# display itself and tells which: no race with other servers starting. Sets DISPLAY and
# x_server; stop_x ends it.
#   start_x [SCREEN]   (default 1024x768x24)
start_x() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$x_work/display" \
    2>"$x_work/xvfb.log" &
  x_server=$!
  x_kept_logs="$x_kept_logs $x_work/xvfb.log"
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
