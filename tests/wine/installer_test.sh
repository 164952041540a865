#!/usr/bin/env bash
# The installer under wine, as an ordinary user (as root, a throwaway user made for the test):
#   installer_test.sh SETUP_EXE VERSION PROBE_EXE SOLVER OUT_DIR ZIP RANK_RECORDS
# In a fresh prefix on a 1600x1000 screen: the silent install (files, shortcut, uninstall
# keys); the game started from its Start-menu shortcut, whose folder is neither the install
# folder nor the player's data folder, at 96 DPI: 678x416, a click on a chosen cell slides
# that tile, a whole game solved by keys, its time in %APPDATA%\Kobanza\rank.dat, and nothing
# written anywhere else; at 192 DPI: 1356x832, the click again, Alt+Enter there and back; with
# the game open, a silent install and uninstall fail with exit code 2 and change nothing, and
# the uninstaller waits for the game to be closed; an update that cannot unpack changes
# nothing; the silent uninstall removes every installed file and keeps rank.dat; two installs
# over it keep it too. Then the zip (ZIP), portable: a game solved from another folder keeps
# its time beside the exe, and with the folder read-only the next one is told in a box as not
# saved and the time before it stays. SOLVER is solve_board (tests/support), which reads the
# board off a screenshot, and RANK_RECORDS rank_records, which reads a ranking file's records.
# Last, an install into a chosen folder and one over it, which lands there.
set -euo pipefail

x_prefix="installer test: "
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.sh"

[ $# -eq 7 ] ||
  fail "usage: installer_test.sh SETUP_EXE VERSION PROBE_EXE SOLVER OUT_DIR ZIP RANK_RECORDS"

# As root, the test runs again as a user of its own, from copies that user can read; the user
# and its home go afterwards.
run_as_throwaway_user() {
  if ! command -v useradd >/dev/null || ! command -v runuser >/dev/null; then
    echo "${x_prefix}SKIP: running as root without useradd and runuser to make an ordinary user"
    exit 77
  fi
  local base user rc=0
  base=$(mktemp -d "${TMPDIR:-/tmp}/kobanza-user.XXXXXX")
  chmod 755 "$base"
  user="kbz$(basename "$base" | tr -dc 'a-z0-9' | tail -c 8)"
  useradd --home-dir "$base/home" --create-home --shell /bin/bash --user-group "$user" ||
    fail "useradd $user failed"
  # shellcheck disable=SC2064 # the names are fixed now
  trap "userdel --remove '$user' 2>/dev/null; rm -rf '$base'" EXIT
  mkdir -p "$base/in/wine" "$base/in/support" "$base/out"
  cp "$1" "$base/in/setup.exe"
  cp "$3" "$base/in/probe.exe"
  cp "$4" "$base/in/solve_board"
  cp "$6" "$base/in/kobanza.zip"
  cp "$7" "$base/in/rank_records"
  cp "$here/installer_test.sh" "$here/wine_lib.sh" "$base/in/wine/"
  cp "$here/../support/x_driver.sh" "$base/in/support/"
  chmod -R a+rX "$base/in"
  chown "$user:" "$base/out"
  note "running as the ordinary user $user"
  # From a folder the user may enter: the build's may sit in one private to root.
  cd "$base"
  runuser -u "$user" -- env -i PATH="$PATH" HOME="$base/home" TMPDIR="$base/home" \
    bash "$base/in/wine/installer_test.sh" "$base/in/setup.exe" "$2" "$base/in/probe.exe" \
    "$base/in/solve_board" "$base/out" "$base/in/kobanza.zip" "$base/in/rank_records" || rc=$?
  rm -rf "$5"
  mkdir -p "$5"
  cp -R "$base/out/." "$5/" 2>/dev/null || true
  exit $rc
}

if [ "$(id -u)" -eq 0 ]; then run_as_throwaway_user "$@"; fi

setup=$(realpath "$1") version=$2 probe=$(realpath "$3") x_solver=$(realpath "$4") out=$5
zip=$(realpath "$6") x_rank_records=$(realpath "$7")
mkdir -p "$out"
find "$out" -mindepth 1 -delete
out=$(realpath "$out")

# --- the installed files --------------------------------------------------------------------

sheets="background bitmap clear mark number piece quends tip tobbles waku"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kobanza'

install_silently() {
  wine "$setup" /S || fail "the silent install ended with exit code $?"
  wineserver -w
}

reg_value() {  # reg_value NAME: the uninstall key's value NAME, empty when there is none
  wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

check_installed() {
  local f
  for f in kobanza.exe rankS.dat patterns.dat LICENSE.txt uninstall.exe; do
    [ -f "$install/$f" ] || fail "the install lacks $f"
  done
  for f in $sheets; do
    [ -f "$install/bitmap/$f.bmp" ] || fail "the install lacks bitmap\\$f.bmp"
  done
  [ ! -e "$install/rank.dat" ] || fail "the install ships a rank.dat in its own folder"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
  [ "$(reg_value DisplayName)" = Kobanza ] || fail "DisplayName is '$(reg_value DisplayName)'"
  [ "$(reg_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is not $version"
  [ -n "$(reg_value Publisher)" ] || fail "no Publisher"
  # The Apps entry links to the project's page.
  [[ "$(reg_value URLInfoAbout)" == https://* ]] ||
    fail "URLInfoAbout is '$(reg_value URLInfoAbout)', not the project's page"
  [ "$(reg_value HelpLink)" = "$(reg_value URLInfoAbout)" ] || fail "HelpLink is not the page"
  [ "$(reg_value DisplayIcon)" = "$winInstall\\kobanza.exe,0" ] ||
    fail "DisplayIcon is '$(reg_value DisplayIcon)'"
  [ "$(reg_value InstallLocation)" = "$winInstall" ] ||
    fail "InstallLocation is '$(reg_value InstallLocation)', not '$winInstall'"
  [ "$(reg_value UninstallString)" = "\"$winInstall\\uninstall.exe\"" ] ||
    fail "UninstallString is '$(reg_value UninstallString)'"
  [ "$(reg_value QuietUninstallString)" = "\"$winInstall\\uninstall.exe\" /S" ] ||
    fail "QuietUninstallString is '$(reg_value QuietUninstallString)'"
  local size
  size=$(reg_value EstimatedSize)
  [[ $size =~ ^0x[0-9a-f]+$ ]] && [ $((size)) -gt 0 ] || fail "EstimatedSize is '$size'"
}

# Every file and folder of a tree with its size, mode and contents.
snapshot() {
  (cd "$1" && find . -printf '%p %y %s %m\n' | sort && find . -type f -print0 | sort -z |
    xargs -0 -r sha256sum)
}

# --- the game ---------------------------------------------------------------------------------

# As the Start menu starts it: the shortcut opened, which starts the game in the shortcut's own
# folder; wine start /wait ends with the game.
start_from_shortcut() {
  (cd "$work/elsewhere" && exec wine start /wait /unix "$shortcut") &
  gamePid=$!
  wait_for "the game window" 60 probe_window
  note "client area ${clientW}x${clientH} at ($clientX, $clientY)"
}

# The board as the screen shows it: sixteen tile numbers in cell order, 15 the gap.
read_board() {
  shot_client "$work/board-shot.png"
  convert "$work/board-shot.png" -crop 320x320+48+48 +repage rgb:"$work/board.rgb"
  "$x_solver" "$work/board.rgb" "$x_faces" board 2>/dev/null
}

cell_shows() {  # cell_shows CELL TILE
  local -a board
  read -r -a board < <(read_board) || return 1
  [ "${board[$1]:-}" = "$2" ]
}

# A click on the tile left of the gap (right of it in the first column), at its centre as the
# screen shows it at SCALE: that tile slides into the gap, so the mouse reached that very cell.
click_beside_gap() {
  local scale=$1 gap=-1 cell i
  local -a board
  read -r -a board < <(read_board) || fail "the board could not be read off the screen"
  for i in "${!board[@]}"; do [ "${board[$i]}" != 15 ] || gap=$i; done
  [ "$gap" -ge 0 ] || fail "no gap on the board"
  cell=$((gap % 4 > 0 ? gap - 1 : gap + 1))
  local tile=${board[$cell]}
  xdotool mousemove $((clientX + (48 + cell % 4 * 80 + 40) * scale)) \
    $((clientY + (48 + cell / 4 * 80 + 40) * scale)) click 1
  wait_for "the clicked cell $cell to become the gap" 20 cell_shows "$cell" 15
  cell_shows "$gap" "$tile" || fail "tile $tile did not slide from cell $cell into the gap"
  note "at scale $scale a click on cell $cell slid its tile into the gap"
}

ranking_written() { [ -s "$ranking" ] && ! cmp -s "$ranking" "$template"; }

# The box that tells of a time not saved.
ranking_box_open() { window_named "ランキング"; }

notice_answered() {
  xdotool key Return
  sleep 1
  ! window_named "初期化"
}

# D, Yes and OK, as a player resets the ranking: the game must have the keyboard back after the
# boxes by itself, with nothing focused for it (wine without a window manager once left it
# inactive, its mascots still and every key lost).
reset_ranking() {
  hold_until d "D to open the reset question" 20 window_named "Ranking初期化"
  xdotool key y
  wait_for "the reset's notice" 20 window_named "初期化"
  wait_for "OK to close the notice" 20 notice_answered
}

# --- changes with the game open -----------------------------------------------------------------

# The X windows whose name starts with PREFIX (NSIS ends some captions with a space).
windows_named_like() {
  local id
  for id in $(xdotool search --name . 2>/dev/null); do
    case "$(xdotool getwindowname "$id" 2>/dev/null)" in "$1"*) echo "$id" ;; esac
  done
}

uninstaller_windows() {  # uninstaller_windows COUNT: at least COUNT of them are open
  [ "$(windows_named_like "Kobanza Uninstall" | wc -l)" -ge "$1" ]
}

uninstaller_gone() { ! uninstaller_windows 1; }

# Return in the uninstaller's newest window (its box, once one is open): wine sends the keys to
# the window it holds active, which need not be the one X focuses.
uninstaller_key() {
  local id
  id=$(windows_named_like "Kobanza Uninstall" | tail -n 1)
  [ -n "$id" ] || fail "no uninstaller window to press $1 in"
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key "$1"
}

# The close box of the game's frame, which wine draws itself in the top-right corner: the game
# ends without a question, as a player closing it does.
close_game() {
  local id geometry
  id=$(xdotool search --name '^Kobanza$' 2>/dev/null | sed -n 1p)
  [ -n "$id" ] || fail "no game window to close"
  geometry=$(xdotool getwindowgeometry --shell "$id")
  local X Y WIDTH
  eval "$(grep -E '^(X|Y|WIDTH)=' <<<"$geometry")"
  xdotool mousemove $((X + WIDTH - 12)) $((Y + 12)) click 1
}

game_window_gone() { ! window_named Kobanza; }

unchanged_since() {  # unchanged_since SNAPSHOT WHAT
  snapshot "$install" | diff "$1" - >&2 || fail "$2 changed the installed files"
  [ "$(reg_value DisplayName)" = Kobanza ] || fail "$2 removed the uninstall key"
  [ -f "$shortcut" ] || fail "$2 removed the shortcut"
}

# The game open: a silent install and a silent uninstall end with exit code 2 and change
# nothing; the uninstaller asks for the game to be closed and, once it is and Retry is chosen,
# removes it all but the times.
change_with_the_game_open() {
  start_from_shortcut
  wait_for "the title screen" 30 title_shown title-open.png
  snapshot "$install" >"$work/open-before.txt"
  local rc=0
  wine "$setup" /S || rc=$?
  [ $rc -eq 2 ] || fail "a silent install over the open game ended with exit code $rc, not 2"
  unchanged_since "$work/open-before.txt" "a silent install over the open game"
  # In place (_?=), so the exit code is the uninstaller's own, not that of the copy of itself
  # it would start and leave.
  rc=0
  wine "$install/uninstall.exe" /S "_?=$winInstall" || rc=$?
  [ $rc -eq 2 ] || fail "a silent uninstall with the game open ended with exit code $rc, not 2"
  unchanged_since "$work/open-before.txt" "a silent uninstall with the game open"
  note "with the game open, a silent install and uninstall end with exit code 2, nothing changed"

  wine "$install/uninstall.exe" &
  wait_for "the uninstaller's confirmation page" 60 uninstaller_windows 1
  sleep 0.5  # for the picture only: the page drawn, with where the times stay
  import -window root "$out/uninstall-confirm.png"
  uninstaller_key Return
  wait_for "the uninstaller's box asking to close the game" 30 uninstaller_windows 2
  sleep 0.5
  import -window root "$out/uninstall-game-open.png"
  unchanged_since "$work/open-before.txt" "the uninstaller waiting for the game"
  close_game
  wait_for "the game to close" 20 game_window_gone
  gamePid=
  uninstaller_key Return  # Retry
  wait_for "the uninstall once the game is closed" 30 test ! -e "$install"
  uninstaller_key Return  # Close, on the page that says it is done
  wait_for "the uninstaller to end" 30 uninstaller_gone
  [ ! -e "$shortcut" ] || fail "the uninstall after Retry left the shortcut"
  [ -z "$(reg_value DisplayName)" ] || fail "the uninstall after Retry left the uninstall key"
  cmp -s "$ranking" "$work/rank-played.dat" || fail "the uninstall after Retry lost rank.dat"
  note "the uninstaller waited for the game to close, then removed it and kept rank.dat"
}

# An update that cannot unpack its files (here a file stands where its unpacking folder goes)
# ends with exit code 2 and leaves every installed file as it was; the next one replaces them.
update_that_cannot_unpack() {
  touch -d 2000-01-01 "$install/kobanza.exe"
  printf 'x' >"$install/kobanza-update.tmp"
  snapshot "$install" >"$work/unpack-before.txt"
  local rc=0
  wine "$setup" /S || rc=$?
  wineserver -w
  [ $rc -eq 2 ] || fail "an update that could not unpack ended with exit code $rc, not 2"
  snapshot "$install" | diff "$work/unpack-before.txt" - >&2 ||
    fail "an update that could not unpack changed the installed files"
  rm "$install/kobanza-update.tmp"
  install_silently
  [ "$(stat -c %Y "$install/kobanza.exe")" -gt "$(date -d 2000-01-02 +%s)" ] ||
    fail "the update after it did not replace kobanza.exe"
  [ ! -e "$install/kobanza-update.tmp" ] || fail "the update left its unpacking folder"
  note "an update that could not unpack changed nothing; the next one replaced every file"
}

set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wineserver -w  # read again when the next program starts the server
}

play_at_96_dpi() {
  start_from_shortcut
  [ "$clientW $clientH" = "678 416" ] || fail "at 96 DPI the client area is ${clientW}x${clientH}"
  wait_for "the title screen" 30 title_shown title-96.png
  focus_game
  reset_ranking
  local started=$SECONDS
  xdotool keydown a
  wait_for "the board to change after A" 20 board_changed playing.png
  xdotool keyup a
  click_beside_gap 1
  solve_by_keys ranking_written
  check_todays_time "$ranking" $((SECONDS - started)) '%APPDATA%\Kobanza\rank.dat'
  shot_client "$out/cleared-96.png"
  quit_with_yes quit-96.png
}

play_at_192_dpi() {
  set_dpi 192
  start_from_shortcut
  [ "$clientW $clientH" = "1356 832" ] ||
    fail "at 192 DPI the client area is ${clientW}x${clientH}, not twice 678x416"
  local windowed="$clientW $clientH $clientX $clientY"
  wait_for "the title screen at scale 2" 30 title_shown title-192.png
  focus_game
  xdotool keydown a
  wait_for "the board to change after A" 20 board_changed playing.png
  xdotool keyup a
  click_beside_gap 2
  # Full screen: the whole screen, the picture at scale 2 centred on black; then back.
  xdotool key alt+Return
  wait_for "full screen" 20 bash -c '[ "$(wine "$0" 2>/dev/null | cut -d" " -f1-4)" = \
    "1600 1000 0 0" ]' "$probe"
  probe_window
  import -window root "$out/full-screen-192.png"
  [ "$(convert "$out/full-screen-192.png" -format '%[hex:p{60,40}]' info:)" = 000000 ] ||
    fail "no black around the full-screen picture"
  clientW=1356 clientH=832 clientX=122 clientY=84
  click_beside_gap 2
  xdotool key alt+Return
  wait_for "the window back in its place" 20 bash -c '[ "$(wine "$0" 2>/dev/null |
    cut -d" " -f1-4)" = "$1" ]' "$probe" "$windowed"
  probe_window
  quit_with_yes quit-192.png
  set_dpi 96
}

# Plays one game of the zip's copy from another folder, to its end: DONE, a check, must then
# hold.
play_zip_game() {
  local done=$1 shot=$2
  (cd "$work/elsewhere" && exec wine "$portable/kobanza.exe") &
  gamePid=$!
  wait_for "the zip's game window" 60 probe_window
  wait_for "the zip's title screen" 30 title_shown "title-$shot"
  focus_game
  local started=$SECONDS
  xdotool keydown a
  wait_for "the board to change after A" 20 board_changed playing.png
  xdotool keyup a
  solve_by_keys "$done"
  elapsed=$((SECONDS - started))
}

box_answered() {
  xdotool key Return
  sleep 1
  ! ranking_box_open
}

play_zip() {
  mkdir -p "$work/zip"
  (cd "$work/zip" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
  portable="$work/zip/kobanza" ranking="$work/zip/kobanza/rank.dat"
  template="$portable/rankS.dat"
  play_zip_game ranking_written zip.png
  check_todays_time "$ranking" "$elapsed" "the zip's rank.dat"
  quit_with_yes quit-zip.png
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "the zip's game wrote where it was started"
  note "the zip is portable: its time is in rank.dat beside the exe"

  cp "$ranking" "$work/rank-zip.dat"
  chmod -R a-w "$portable"
  snapshot "$portable" >"$work/zip-before.txt"
  play_zip_game ranking_box_open readonly.png
  sleep 0.5  # for the picture only: the box drawn
  import -window root "$out/box-readonly.png"
  focus_game
  wait_for "Return to close the box" 20 box_answered
  snapshot "$portable" | diff "$work/zip-before.txt" - >&2 ||
    fail "the read-only zip folder changed"
  cmp -s "$ranking" "$work/rank-zip.dat" || fail "the read-only zip folder lost its time"
  quit_with_yes quit-readonly.png
  chmod -R u+w "$portable"
  note "a read-only zip folder tells in a box that the time was not saved, and keeps the last one"
}

cleanup() {
  [ -z "${portable:-}" ] || chmod -R u+w "$portable" 2>/dev/null || true
  [ -z "$gamePid" ] || kill "$gamePid" 2>/dev/null || true
  [ ! -d "${WINEPREFIX:-/nonexistent}" ] || wineserver -k 2>/dev/null || true
  stop_x
  rm -rf "$work"
}

gamePid=
work=$(mktemp -d "${TMPDIR:-/tmp}/kobanza-installer.XXXXXX")
x_work=$work x_keep=$out x_faces=$work/faces.rgb
trap cleanup EXIT
mkdir -p "$work/elsewhere"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono, Gecko or desktop menu entries: nothing to download, nothing written outside.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# The boxes this test waits for are named in Japanese: the game speaks it whatever the prefix's.
export KOBANZA_LANG=ja
user=$(id -un)
profile="$WINEPREFIX/drive_c/users/$user"
install="$profile/AppData/Local/Programs/Kobanza"
winInstall='C:\users\'"$user"'\AppData\Local\Programs\Kobanza'
ranking="$profile/AppData/Roaming/Kobanza/rank.dat"
template="$install/rankS.dat"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kobanza.lnk"

start_x 1600x1000x24
note "creating the wine prefix"
prepare_prefix

install_silently
check_installed
note "installed silently into %LOCALAPPDATA%\\Programs\\Kobanza, with its shortcut and keys"
make_title_references "$install/bitmap"
convert "$install/bitmap/number.bmp" rgb:"$work/faces.rgb"
snapshot "$install" >"$work/install-before.txt"
ls -A "$profile" >"$work/profile-before.txt"

play_at_96_dpi
snapshot "$install" >"$work/install-after.txt"
diff "$work/install-before.txt" "$work/install-after.txt" >&2 ||
  fail "the game wrote into its install folder"
ls -A "$profile" | diff "$work/profile-before.txt" - >&2 ||
  fail "the game wrote into the shortcut's folder, its working directory"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written where wine start ran"
# The ranking and the lock that saves take turns under.
[ "$(ls -A "$(dirname "$ranking")" | tr '\n' ' ')" = "rank.dat rank.dat.lock " ] ||
  fail "more than rank.dat in %APPDATA%\\Kobanza: $(ls -A "$(dirname "$ranking")")"
cp "$ranking" "$work/rank-played.dat"
note "only %APPDATA%\\Kobanza\\rank.dat (and its lock) was written"

play_at_192_dpi
cmp -s "$ranking" "$work/rank-played.dat" || fail "rank.dat changed though no game ended"

change_with_the_game_open
install_silently
check_installed
update_that_cannot_unpack
check_installed

wine "$install/uninstall.exe" /S || fail "the silent uninstall ended with exit code $?"
wineserver -w  # the uninstaller runs on from a copy of itself
[ ! -e "$install" ] || fail "the uninstall left: $(cd "$install" && find . -mindepth 1)"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
[ -z "$(reg_value DisplayName)" ] || fail "the uninstall left the uninstall key"
cmp -s "$ranking" "$work/rank-played.dat" || fail "the uninstall did not keep rank.dat"
note "the silent uninstall removed every installed file and kept rank.dat"

install_silently
install_silently
check_installed
cmp -s "$ranking" "$work/rank-played.dat" || fail "installing again did not keep rank.dat"
note "a second install over the first kept rank.dat"

play_zip

# An install into a folder of the player's choice, and a newer one over it: the second goes
# where the first went and replaces its files there.
wine "$install/uninstall.exe" /S || fail "the silent uninstall ended with exit code $?"
wineserver -w
chosen='C:\users\'"$user"'\Games\Kobanza' chosenUnix="$profile/Games/Kobanza"
wine "$setup" /S "/D=$chosen" || fail "the install into $chosen ended with exit code $?"
wineserver -w
[ -f "$chosenUnix/kobanza.exe" ] || fail "/D=$chosen installed nothing there"
touch -d 2000-01-01 "$chosenUnix/kobanza.exe"
install_silently
[ ! -e "$install" ] || fail "the install over $chosen went to the default folder instead"
[ "$(stat -c %Y "$chosenUnix/kobanza.exe")" -gt "$(date -d 2000-01-02 +%s)" ] ||
  fail "the install over $chosen did not replace its files"
[ "$(reg_value InstallLocation)" = "$chosen" ] || fail "InstallLocation is not $chosen"
note "an install over one in a chosen folder replaced it in place"
