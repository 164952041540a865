# What the SDL benchmarks share, sourced: their own X server, the build's files checked, and the
# game started in a copy of the run folder with its window found; keys are pressed with the X
# driver the tests use. Not run by itself.

# shellcheck source=../tests/support/x_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/x_driver.sh"

# Runs the calling script again inside an X server of its own (xvfb-run), once.
#   bench_in_x "$@"
bench_in_x() {
  if [ -z "${KOBANZA_BENCH_DISPLAY:-}" ]; then
    export KOBANZA_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
  fi
}

# Stops with a hint when the build lacks one of the files.
bench_require() {
  local f
  for f in "$@"; do
    [ -e "$f" ] || { echo "missing $f: build first (make build)" >&2; exit 1; }
  done
}

# A scratch folder in $work, and $pid (the game) and $driver (a key feeder) ended with the
# script; KOBANZA_BENCH_KEEP keeps the folder.
bench_workspace() {
  work=$(mktemp -d)
  pid=""
  driver=""
  trap bench_cleanup EXIT
}

bench_cleanup() {
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; fi
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "${KOBANZA_BENCH_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

# Starts GAME in a fresh copy of RUN_DIR at COPY, with NAME=VALUE entries added to its
# environment; sets pid and wid once its window shows. bench_started_ns holds when it began.
#   bench_start_game GAME RUN_DIR COPY [NAME=VALUE...]
bench_start_game() {
  local game=$1 run=$2 copy=$3
  shift 3
  cp -R "$run" "$copy"
  bench_started_ns=$(date +%s%N)
  (cd "$copy" && exec env "$@" "$game") &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kobanza$' | sed -n 1p)
}

# A snake over the board and back, A after every step: once the cursor has met the gap, the
# gap follows it one cell behind, so every step slides a tile. One xdotool reads the keys, so
# the X server sees one client, not a new connection for every step.
slide_forever() {
  local moves="Right Right Right Down Left Left Left Down Right Right Right Down Left Left Left
    Right Right Right Up Left Left Left Up Right Right Right Up Left Left Left"
  while :; do
    for m in $moves; do
      echo "keydown $m"
      sleep 0.04
      echo "keyup $m"
      sleep 0.06
      echo "keydown a"
      sleep 0.04
      echo "keyup a"
      sleep 0.36
    done
  done
}

# Feeds slide_forever to one xdotool: sets driver (which bench_cleanup ends) and reader.
bench_start_sliding() {
  rm -f "$work/keys"
  mkfifo "$work/keys"
  xdotool - <"$work/keys" &
  reader=$!
  slide_forever >"$work/keys" &
  driver=$!
}

bench_stop_sliding() {
  kill "$driver"
  wait "$driver" 2>/dev/null || true
  wait "$reader" 2>/dev/null || true  # it ends with its input
  driver=""
}
