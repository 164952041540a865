#!/usr/bin/env bash
# What the game says when it cannot do its job, one case a row: the exit code and stderr, line
# for line. Runs a copy of the installed tree, without an X server.
#   errors_test.sh PREFIX BINDIR DATADIR    (BINDIR and DATADIR relative to PREFIX)
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: errors_test.sh PREFIX BINDIR DATADIR" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$1" "$work/prefix"
game=$work/prefix/$2/kobanza
data=$(realpath -m "$work/prefix/$3")
here=$work/here
mkdir -p "$here" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

# Only DejaVu, which has no Japanese.
mkdir -p "$work/fonts-cache"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/fonts-cache</cachedir></fontconfig>
EOF

# Setups, run in $here before each case; one may set exe to start another copy of the game.
none() { :; }
no_tip_installed() { mv "$data/bitmap/tip.bmp" "$work/tip.bmp"; }
# The current folder looks like a game's, with a broken sheet: the installed game ignores it.
broken_tip_here() {
  mkdir -p bitmap
  cp "$data"/bitmap/*.bmp bitmap/
  printf 'BM' >bitmap/tip.bmp
}
# A portable copy: the game beside its marker, sheets and template, one sheet broken.
broken_tip_portable() {
  mkdir -p portable/bitmap
  cp "$game" portable/kobanza
  cp "$data"/bitmap/*.bmp portable/bitmap/
  cp "$data"/rankS.dat portable/
  # The solver's tables too: a copy without them says so, which is not this case's message.
  cp "$data"/patterns.dat portable/
  echo portable >portable/kobanza-portable.txt
  printf 'BM' >portable/bitmap/tip.bmp
  exe=$here/portable/kobanza
}

# name | setup | environment | exit code | the whole of stderr, one line or none
# A case whose driver shows nothing on purpose runs until it is sent SIGTERM, as a player's
# Ctrl+C would, and must then end with 0.
cases=(
  "no display|none|-u DISPLAY|1|kobanza: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)"
  "display not reachable|none|DISPLAY=:4093 WAYLAND_DISPLAY=|1|kobanza: cannot reach the display (DISPLAY=:4093, WAYLAND_DISPLAY=)"
  "a Wayland display not reachable|none|-u DISPLAY WAYLAND_DISPLAY=kobanza-none|1|kobanza: cannot reach the display (DISPLAY=, WAYLAND_DISPLAY=kobanza-none)"
  "a driver asked for that cannot start|none|-u DISPLAY SDL_VIDEODRIVER=x11|1|kobanza: cannot open a window: x11 not available"
  "dummy driver when asked|none|-u DISPLAY SDL_VIDEODRIVER=dummy|0|"
  "offscreen driver when asked|none|-u DISPLAY SDL_VIDEODRIVER=offscreen|0|"
  "a sheet missing from the install|no_tip_installed|SDL_VIDEODRIVER=dummy|0|kobanza: cannot load bitmap/tip.bmp (No such file or directory); looked in $data/bitmap/tip.bmp"
  "a broken sheet in the current folder is not the game's|broken_tip_here|SDL_VIDEODRIVER=dummy|0|"
  "a broken sheet in a portable folder|broken_tip_portable|SDL_VIDEODRIVER=dummy|0|kobanza: cannot load bitmap/tip.bmp (not a bitmap this game can read); looked in $here/portable/bitmap/tip.bmp"
  "no Japanese face|none|SDL_VIDEODRIVER=dummy FONTCONFIG_FILE=$work/fonts.conf|0|kobanza: no Japanese font found: install the package fonts-horai-umefont"
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r name setup environment code expected <<<"$row"
  rm -rf "$here" && mkdir -p "$here"
  [ -f "$work/tip.bmp" ] && mv "$work/tip.bmp" "$data/bitmap/tip.bmp"
  exe=$game
  cd "$here" && "$setup" && cd - >/dev/null
  # timeout --foreground passes the SIGTERM below to the game alone: without it the game gets it
  # twice (from timeout and through its process group), and a second signal ends it at once.
  # shellcheck disable=SC2086  # the environment column is words by design
  # On a Japanese desktop, whose sheet and face the cases take away.
  (cd "$here" && exec env -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE $environment \
    LANG=ja_JP.UTF-8 HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" timeout --foreground 20 "$exe") 2>"$work/stderr" &
  pid=$!
  if [ "$code" = 0 ]; then
    sleep 1.5
    kill -TERM "$pid" 2>/dev/null || true
  fi
  rc=0
  wait "$pid" || rc=$?
  actual=$(cat "$work/stderr")
  if [ "$rc" != "$code" ] || [ "$actual" != "$expected" ]; then
    echo "FAIL: $name: exit $rc (expected $code)" >&2
    echo "  stderr:   ${actual:-<none>}" >&2
    echo "  expected: ${expected:-<none>}" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name: exit $rc${actual:+, \"$actual\"}"
  fi
done
# --help and --version answer on stdout and exit 0 without a display, where a game that
# started anyway would fail for want of one; stdout gone is an error, not a silent success.
rc=0
version=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" --version 2>"$work/stderr") || rc=$?
if [ "$rc" = 0 ] && [[ "$version" =~ ^kobanza\ [0-9]+\.[0-9]+\.[0-9]+$ ]] && [ ! -s "$work/stderr" ]; then
  echo "ok: --version: $version"
else
  echo "FAIL: --version printed '$version', stderr '$(cat "$work/stderr")'" >&2
  failures=$((failures + 1))
fi
rc=0
help=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" --help 2>"$work/stderr") || rc=$?
if [ "$rc" = 0 ] && grep -q '^Usage: kobanza ' <<<"$help" && grep -q -- '--version' <<<"$help" && [ ! -s "$work/stderr" ]; then
  echo "ok: --help"
else
  echo "FAIL: --help printed '$help', stderr '$(cat "$work/stderr")'" >&2
  failures=$((failures + 1))
fi
if env -u DISPLAY timeout 20 "$game" --version >/dev/full 2>/dev/null; then
  echo "FAIL: --version into a full disk reported success" >&2
  failures=$((failures + 1))
else
  echo "ok: --version into a full disk fails"
fi
[ "$failures" = 0 ] || exit 1
echo "PASS"
