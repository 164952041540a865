#!/usr/bin/env bash
# The Windows game under wine, in its own X server and a fresh wine prefix:
#   wine_test.sh ZIP PROBE_EXE OBJDUMP OUT_DIR ICO
# ZIP is kobanza-VERSION-win64.zip, unpacked as a player would (its kobanza folder holds
# kobanza.exe, bitmap\, rankS.dat, rank.dat); PROBE_EXE reports the game window's client area
# and measures the game's font; screenshots of each step land in OUT_DIR; ICO is the game's icon
# as the exe carries it, which its window must show.
# First in a Japanese wine: the window and its client area, the title screen, A starts a game,
# Escape and Yes end it with exit code 0; a copy missing a sheet and the hint's tables, with
# another sheet broken, tells of them in boxes that give their reasons. Then in an English
# wine (code page 1252) with the player choosing Japanese: the title's texts as in Japanese, a
# click starting a game, and the quit box's caption intact, which a Shift-JIS caption passed on
# unconverted would not be. Last in the English wine as it is: the game speaks English, its quit
# box too.
set -euo pipefail

x_prefix="wine test: "
source "$(dirname "$0")/wine_lib.sh"

# The exe must need nothing beyond the system's own DLLs (shell32 and ole32 give the player's
# known folder, bcrypt random bytes).
check_imports() {
  local exe=$1 objdump=$2 dll
  local -a dlls
  mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  [ ${#dlls[@]} -gt 0 ] || fail "no imports read from $exe"
  note "imports: ${dlls[*]}"
  for dll in "${dlls[@]}"; do
    case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | winmm.dll | msvcrt.dll | shell32.dll | ole32.dll | bcrypt.dll) ;;
      *) fail "$exe imports $dll, which is not a system DLL" ;;
    esac
  done
}

# start_game [FOLDER EXE]: the zip's game from its own folder, or EXE from FOLDER.
start_game() {
  local folder=${1:-$work/game} exe=${2:-kobanza.exe}
  (cd "$folder" && exec wine "$exe") &
  gamePid=$!
  wait_for "the game window" 60 probe_window
  note "client area ${clientW}x${clientH} at ($clientX, $clientY), code page $codePage"
}

# The game's font as the system sizes it: an 18-pixel cell, and the ranking's widest date, at
# x = 508, ending inside the 678-pixel window.
check_font() {
  local cell right face
  read -r cell right face < <(wine "$probe" font 2>/dev/null) || fail "the font probe failed"
  note "the game's font: cell $cell, widest date ends at x = $right ($face)"
  [ "$cell" = 18 ] || fail "the game's font has a cell of $cell pixels, not 18"
  [ "$right" -le 678 ] || fail "the ranking's dates run to x = $right, past the window's edge"
}

# The open boxes' captions and texts into file $2; fails until one captioned $1 is open.
box_text() {
  wine "$probe" boxes 2>/dev/null | tr -d '\r' >"$2" && grep -qxF "caption: $1" "$2"
}

# Return answers a box once wine has given it the keyboard: sent until the box is gone.
box_answered() {
  xdotool key Return
  sleep 1
  ! box_text "$1" "$work/boxes.txt"
}

expect_line() {  # expect_line FILE TEXT WHAT
  grep -qF -- "$2" "$1" || fail "$3 does not say \"$2\": $(tr '\n' '|' <"$1")"
}

# Files the game cannot use, each told in a box with why: two sheets (one missing, one not a
# picture) in one box as the window shows, then the hint's tables over the first frame; the
# game plays on and ends as usual.
check_failure_boxes() {
  cp -R "$work/game" "$work/damaged"
  rm "$work/damaged/bitmap/tip.bmp" "$work/damaged/patterns.dat"
  printf 'BM' >"$work/damaged/bitmap/clear.bmp"
  start_game "$work/damaged"
  wait_for "the box of the pictures not loaded" 30 box_text Kobanza "$work/box.txt"
  import -window root "$out/box-pictures.png"
  expect_line "$work/box.txt" "tip.bmp (ファイルが見つかりません。)" "the pictures' box"
  expect_line "$work/box.txt" "clear.bmp (ファイルが壊れています。)" "the pictures' box"
  wait_for "Return to close the pictures' box" 20 box_answered Kobanza
  wait_for "the box of the hint's tables" 30 box_text ヒント "$work/box.txt"
  import -window root "$out/box-hint.png"
  expect_line "$work/box.txt" "ヒントと最短手数なしで遊びます。" "the hint's box"
  expect_line "$work/box.txt" "patterns.dat" "the hint's box"
  expect_line "$work/box.txt" "ファイルが見つかりません。" "the hint's box"
  wait_for "Return to close the hint's box" 20 box_answered ヒント
  wait_for "the title screen after the boxes" 30 title_shown title-damaged.png
  quit_with_yes quit-damaged.png
  note "a missing and a broken sheet, and missing tables, told in boxes with their reasons"
}

run_scenarios() {
  make_title_references "$work/game/bitmap"

  note "creating the wine prefix"
  prepare_prefix
  check_font

  note "Japanese wine"
  start_game
  [ "$clientW $clientH" = "678 416" ] || fail "client area is ${clientW}x${clientH}"
  wait_for "the title screen" 30 title_shown title.png
  check_window_icon "$ico"
  focus_game
  # The game reads A as the key's state once a frame: held until it shows, however long a busy
  # machine keeps the game from looking.
  xdotool keydown a
  wait_for "the board to change after A" 20 board_changed playing.png
  xdotool keyup a
  quit_with_yes quit-ja.png
  note "Japanese wine: title, A, Escape and Yes, exit code 0"
  check_failure_boxes

  note "English wine, Japanese chosen"
  export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 KOBANZA_LANG=ja
  wineserver -k 2>/dev/null || true
  wineserver -w
  start_game
  [ "$codePage" != 932 ] || fail "the English run still has code page 932"
  wait_for "the title screen" 30 title_shown title-en.png
  # The title's texts draw the same as in the Japanese wine: same face, same glyphs.
  local textDiff
  textDiff=$(differing "$out/title-en.png" "$out/title.png" 250x200+428+95)
  [ "$textDiff" = 0 ] || fail "the title's texts differ from the Japanese wine's ($textDiff px)"
  # The system's own mouse message: a click on the title starts a game, as A does.
  focus_game
  xdotool mousemove $((clientX + 600)) $((clientY + 380)) click 1
  wait_for "the board to change after a click" 20 board_changed playing.png
  quit_with_yes quit-en.png
  note "English wine (code page $codePage): same title texts, a click starts a game, quit box" \
    "caption, exit code 0"

  note "English wine"
  unset KOBANZA_LANG
  start_game
  wait_for "the title screen" 30 title_shown title-english.png
  textDiff=$(differing "$out/title-english.png" "$out/title.png" 250x200+428+95)
  [ "$textDiff" -gt 1000 ] ||
    fail "the English wine's title reads as the Japanese ($textDiff px differ)"
  quitCaption=Quit quit_with_yes quit-english.png
  note "English wine: the title in English ($textDiff px from the Japanese), the quit box Quit"
  export KOBANZA_LANG=ja  # the boxes the file rules' checks wait for are Japanese
  check_file_rules
}

# The player's own folders under the prefix that hold anything of the game's.
player_folders() { find "$WINEPREFIX/drive_c/users" -type d -name Kobanza 2>/dev/null; }
listing() { (cd "$1" && find . -printf '%p %y %s %T@\n' | sort); }

# Where the files live: the zip's folder is portable from any working directory, and without
# its marker the game is installed, seeding %APPDATA%\Kobanza\rank.dat and writing nothing
# in its own folder or the working directory.
check_file_rules() {
  mkdir -p "$work/elsewhere"
  note "the zip started from another folder"
  start_game "$work/elsewhere" "$work/game/kobanza.exe"
  wait_for "the title screen drawn from the zip's folder" 30 title_shown title-elsewhere.png
  quit_with_yes quit-elsewhere.png
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "the portable game wrote into its working directory"
  [ -z "$(player_folders)" ] || fail "the portable game made $(player_folders)"

  note "installed: the zip's folder without its marker and its rank.dat"
  cp -R "$work/game" "$work/installed"
  rm "$work/installed/kobanza-portable.txt" "$work/installed/rank.dat"
  listing "$work/installed" >"$work/installed.before"
  start_game "$work/elsewhere" "$work/installed/kobanza.exe"
  wait_for "the title screen drawn from the install folder" 30 title_shown title-installed.png
  quit_with_yes quit-installed.png
  listing "$work/installed" | diff "$work/installed.before" - >&2 ||
    fail "the installed game wrote into its own folder"
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "the installed game wrote into its working directory"
  local folder
  folder=$(player_folders)
  [ -n "$folder" ] || fail "no Kobanza folder in the player's AppData"
  case "$folder" in */AppData/Roaming/Kobanza) ;; *) fail "the player's folder is $folder" ;; esac
  [ "$(ls -A "$folder")" = rank.dat ] || fail "$folder holds $(ls -A "$folder")"
  cmp -s "$folder/rank.dat" "$work/installed/rankS.dat" ||
    fail "the player's rank.dat is not seeded from rankS.dat"
  note "installed: rank.dat seeded in $folder, nothing else written"
}

cleanup() {
  [ -z "$gamePid" ] || kill "$gamePid" 2>/dev/null || true
  [ ! -d "${WINEPREFIX:-/nonexistent}" ] || wineserver -k 2>/dev/null || true
  stop_x
  rm -rf "$work"
}

[ $# -eq 5 ] || fail "usage: wine_test.sh ZIP PROBE_EXE OBJDUMP OUT_DIR ICO"
zip=$(realpath "$1") probe=$2 objdump=$3 out=$4 ico=$5

gamePid=
work=$(mktemp -d "${TMPDIR:-/tmp}/kobanza-wine.XXXXXX")
x_work=$work x_keep=$out
trap cleanup EXIT
mkdir -p "$out" "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
mv "$work/unpacked/kobanza" "$work/game"
for f in kobanza.exe rankS.dat rank.dat bitmap/background.bmp bitmap/number.bmp; do
  [ -e "$work/game/$f" ] || fail "the zip's kobanza/$f is missing"
done
check_imports "$work/game/kobanza.exe" "$objdump"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono, Gecko or desktop menu entries: nothing to download, nothing written outside.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
export HOME="$work/home"
mkdir -p "$HOME"
start_x
run_scenarios
