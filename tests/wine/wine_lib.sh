# Shared by the wine tests (sourced after setting x_prefix): the X driver, a prepared wine
# prefix, and pictures of the game's window. The caller sets $work, a scratch folder it removes,
# as x_work, $out as x_keep (where the checks' pictures stay), and WINEPREFIX before
# prepare_prefix.
x_picture=client_picture
# shellcheck source=../support/x_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_driver.sh"

note() { echo "${x_prefix}$*"; }

# A fresh prefix: unmanaged windows (no window manager needed, they close at once), and the
# game's face drawn with the face the Linux build falls back to, Ume P Gothic, named in Japanese
# since its Latin name is shared by another package's face. The names are not ASCII, and a
# command line would pass through the unix locale, which may be missing: a UTF-16 file reaches
# the registry unchanged.
prepare_prefix() {
  wineboot -i >/dev/null 2>&1
  wineserver -w
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"MS Pゴシック"="梅Pゴシック"' |
    iconv -f UTF-8 -t UTF-16 >"$work/fonts.reg"
  (cd "$work" && wine reg import fonts.reg >/dev/null 2>&1)
  # The boxes' face, Tahoma, falls back to Ume for Japanese, so their screenshots can be read.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ume-ugo5.ttf,Ume UI Gothic O5' /f >/dev/null
  wineserver -w  # the registry reaches its file when the server ends
  grep -q 'MS P\\x30b4\\x30b7\\x30c3\\x30af"="\\x6885P\\x30b4\\x30b7\\x30c3\\x30af"' \
    "$WINEPREFIX/user.reg" || fail "the font replacement did not reach the registry"
}

# The probe's line for the game's window: client size, its corner on the screen, code page.
probe_window() {
  local line
  line=$(wine "$probe" 2>/dev/null) || return 1
  read -r clientW clientH clientX clientY codePage <<<"$line"
}

# The client area as the screen shows it now, brought back to the game's 678 x 416 by keeping
# one pixel of each block: exact for a picture scaled by a whole factor.
shot_client() {  # shot_client OUT.png
  import -window root -crop "${clientW}x${clientH}+${clientX}+${clientY}" +repage \
    "$work/screen.png"
  convert "$work/screen.png" -sample '678x416!' "$1"
}

client_picture() { shot_client "$x_work/picture.png"; }

# A window named NAME, compared byte for byte: xdotool's own name search goes through the C
# locale.
window_named() {
  local id
  for id in $(xdotool search --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}

# The quit box's caption in the language the game speaks: quitCaption, Japanese unless set.
box_open() { window_named "${quitCaption:-ゲーム終了}"; }

# Wine focuses the window it activates; the keys go wherever the X focus is.
focus_game() {
  local id
  id=$(xdotool search --name '^Kobanza$' 2>/dev/null | sed -n 1p)
  [ -n "$id" ] || fail "no X window named Kobanza"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] || xdotool windowfocus "$id"
}

game_gone() { ! kill -0 "$gamePid" 2>/dev/null; }

# Return answers the box once wine has given it the keyboard, which can be well after its window
# appears on a busy machine (the X focus may even stay on the game's window: wine routes the
# keys itself). One that comes before goes to the game window, which ignores it: sent until the
# game ends.
return_ends_game() {
  xdotool key Return
  sleep 1
  game_gone
}

# Escape opens the quit question; Enter answers its default button, Yes. $gamePid, the game or
# what waits for it, must end with exit code 0.
quit_with_yes() {
  local shot=$1
  focus_game
  xdotool key Escape
  wait_for "the quit question" 20 box_open
  sleep 0.5  # for the picture only: the box drawn
  import -window root "$out/$shot"
  wait_for "the game to exit after Return" 20 return_ends_game
  local rc=0
  wait "$gamePid" || rc=$?
  gamePid=
  [ $rc -eq 0 ] || fail "exit code $rc after Escape and Yes"
}

# The game window's icon as wine hands it to X (_NET_WM_ICON, from the class icon), its first
# image against the same size of ICO, both on white; fails unless they are the same picture.
check_window_icon() {
  local ico=$1 id line size
  id=$(xdotool search --name '^Kobanza$' 2>/dev/null | sed -n 1p)
  [ -n "$id" ] || fail "no X window named Kobanza"
  line=$(xprop -notype -id "$id" 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p')
  [ -n "$line" ] || fail "the game's window has no icon"
  size=$(cut -d, -f1 <<<"$line" | tr -d ' ')
  # ARGB words, one a pixel, to RGBA bytes. Every stage reads to the end: one that left early
  # (head) would make the stage before it fail on the closed pipe, under pipefail.
  tr ',' '\n' <<<"$line" | awk -v n=$((size * size)) 'NR > 2 && NR <= n + 2' |
    perl -ne 'my $v = $_ + 0; print pack("C4", ($v >> 16) & 255, ($v >> 8) & 255, $v & 255,
      ($v >> 24) & 255);' >"$work/icon.rgba"
  convert -size "${size}x${size}" -depth 8 rgba:"$work/icon.rgba" -background white -flatten \
    "$out/window-icon.png"
  local frame
  frame=$(identify -format '%p %w\n' "$ico" | awk -v s="$size" '$2 == s && !f { print $1; f = 1 }')
  [ -n "$frame" ] || fail "$ico has no ${size}x$size image"
  convert "$ico[$frame]" -background white -flatten "$work/icon-expected.png"
  local n
  n=$(compare -metric AE -fuzz 3% "$out/window-icon.png" "$work/icon-expected.png" null: 2>&1 ||
    true)
  [ "$n" = 0 ] || fail "the window's ${size}x$size icon is not the game's ($n pixels differ)"
  note "the window carries the game's own icon (${size}x$size)"
}
