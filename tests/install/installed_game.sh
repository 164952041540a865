#!/usr/bin/env bash
# The installed game, as a new player starts it: from an unrelated folder, with a fresh HOME and
# XDG_DATA_HOME, in this X display (run it under xvfb-run).
#   installed_game.sh PREFIX GAME DATA-DIR REPLAY SOLVER RANK-RECORDS
# PREFIX is the installed tree, GAME the game in it and DATA-DIR its data. The title must show the
# artwork as the replay of the same data draws it; a game played to its end must leave its
# time in $XDG_DATA_HOME/kobanza/rank.dat; the installed tree must be left as it was, and the
# current folder and HOME untouched.
set -euo pipefail

prefix=$(realpath "$1")
game=$(realpath "$2")
data=$(realpath "$3")
replay=$(realpath "$4")
solver=$(realpath "$5")
rank_records=$(realpath "$6")
work=$(mktemp -d)
pid=""
wid=""

cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

x_work=$work x_name=installed-game x_log=$work/game.log x_solver=$solver x_faces=$work/faces.rgb
x_rank_records=$rank_records
# shellcheck source=../support/x_driver.sh
source "$(dirname "$0")/../support/x_driver.sh"

# Every file and folder of the tree with its size, mode, time and contents.
snapshot() {
  (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0 sha256sum)
}


# The window against the replay's title, all but the mascots' corner, which moves.
drawn_as_replay() {
  window_picture || return 1
  [ "$(differing "$work/picture.png" "$work/title.png" 380x416+0+0)" = 0 ] &&
    [ "$(differing "$work/picture.png" "$work/title.png" 298x346+380+70)" = 0 ]
}

ranking_written() { [ -s "$ranking" ] && ! cmp -s "$ranking" "$data/rankS.dat"; }

[ -x "$game" ] || fail "$game is missing"
home=$work/home
xdg=$work/xdg
mkdir -p "$home" "$xdg" "$work/elsewhere/bitmap" "$work/replay"
# A current folder that looks like a game's (a broken sheet) is still not the game's.
printf 'BM' >"$work/elsewhere/bitmap/background.bmp"
ranking=$xdg/kobanza/rank.dat
snapshot >"$work/before.txt"

# The replay's title, from a copy of the installed data.
cp -R "$data"/. "$work/replay"
printf 'frames 1\nshot %s\n' "$work/title.bmp" >"$work/title.txt"
"$replay" --dir "$work/replay" "$work/title.txt" >/dev/null
convert "$work/title.bmp" "$work/title.png"
make_title_references "$data/bitmap"
convert "$data/bitmap/number.bmp" rgb:"$work/faces.rgb"

# fontconfig refreshes a system cache it finds stale under XDG_CACHE_HOME (else HOME's .cache):
# that folder is fontconfig's, not the game's, so it is one of its own. On a Japanese desktop,
# as the replay draws.
(cd "$work/elsewhere" && HOME=$home XDG_DATA_HOME=$xdg XDG_CACHE_HOME=$work/cache \
  LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 exec "$game") >"$work/game.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kobanza$' | sed -n 1p) ||
  fail "no window named Kobanza appeared"
wait_for "the title shows the installed artwork as the replay draws it" 30 drawn_as_replay
started=$(date +%s)
hold_until a "A starts a game" 10 board_changed
solve_by_keys ranking_written
elapsed=$(($(date +%s) - started))
echo "ok: the ranking reached $ranking"
check_todays_time "$ranking" "$elapsed" "$ranking"

press_keys Escape
# A key the game does not know, typed before the box is up, is dropped: answered once it shows.
wait_for "Escape opens the quit box" 10 box_shown
press_keys y
wait_for "the game to end" 20 bash -c "! kill -0 $pid 2>/dev/null"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

snapshot >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >&2 || fail "the installed tree changed"
echo "ok: the installed tree is as it was"
[ "$(cd "$work/elsewhere" && find . -mindepth 1 | sort | tr '\n' ' ')" = "./bitmap ./bitmap/background.bmp " ] ||
  fail "the game wrote into its current folder: $(cd "$work/elsewhere" && find .)"
[ -z "$(ls -A "$home")" ] || fail "the game wrote into HOME although XDG_DATA_HOME is set"
# The ranking and the empty lock file its saves take turns under; no temporary is left.
[ "$(cd "$xdg" && find . -mindepth 1 | sort | tr '\n' ' ')" = \
  "./kobanza ./kobanza/rank.dat ./kobanza/rank.dat.lock " ] ||
  fail "more than the ranking and its lock in XDG_DATA_HOME: $(cd "$xdg" && find .)"
[ ! -s "$xdg/kobanza/rank.dat.lock" ] || fail "the lock file is not empty"
[ ! -s "$work/game.log" ] || fail "the game complained"
echo "ok: only \$XDG_DATA_HOME/kobanza/rank.dat was written"
echo "PASS"
