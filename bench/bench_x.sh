# What the SDL benchmarks share, sourced: their own X server, the build's files checked, and the
# game started in a copy of the run folder with its window found. Not run by itself.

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

press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}
