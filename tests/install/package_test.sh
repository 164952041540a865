#!/usr/bin/env bash
# The desktop integration of the installed tree and the Debian package:
#   package_test.sh SOURCE PREFIX DEB-BUILD-DIR
# The desktop entry and the metainfo validate, each hicolor icon is its size with an alpha
# channel; `make package` builds a .deb that lintian finds no error in, holding exactly the
# expected files, depending on the Japanese font, whose game finds its data where Debian's
# games keep it.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: package_test.sh SOURCE PREFIX DEB-BUILD-DIR" >&2; exit 2; }
source=$(realpath "$1")
prefix=$(realpath "$2")
debBuild=$(realpath -m "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
echo "ok: desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
echo "ok: appstreamcli validate"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kobanza.png
  [ "$(identify -format '%w %h %A' "$icon")" = "$size $size True" ] ||
    fail "$icon: $(identify -format '%w %h %A' "$icon"), expected $size $size with alpha"
done
echo "ok: the icons in eight sizes with alpha"

make -C "$source" package DEB_BUILD="$debBuild" JOBS=2 >"$work/package.log" 2>&1 ||
  { cat "$work/package.log" >&2; fail "make package"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$debBuild/CMakeCache.txt")
deb=$debBuild/kobanza_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "make package left no $deb"
echo "ok: make package built $(basename "$deb")"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>/dev/null || true
cat "$work/lintian.txt"
! grep -q '^E: ' "$work/lintian.txt" || fail "lintian reports errors"
echo "ok: lintian reports no error"

sheets="background bitmap clear clear-en mark number piece quends tip tip-en tobbles waku"
{
  echo ./usr/games/kobanza
  echo ./usr/share/applications/io.github.kobanza.Kobanza.desktop
  echo ./usr/share/doc/kobanza/changelog.gz
  echo ./usr/share/doc/kobanza/copyright
  for sheet in $sheets; do echo "./usr/share/games/kobanza/bitmap/$sheet.bmp"; done
  echo ./usr/share/games/kobanza/patterns.dat
  echo ./usr/share/games/kobanza/rankS.dat
  for size in 16 22 24 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/kobanza.png"
  done
  echo ./usr/share/man/man6/kobanza.6.gz
  echo ./usr/share/metainfo/io.github.kobanza.Kobanza.metainfo.xml
} | sort >"$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files.txt"
diff "$work/expected.txt" "$work/files.txt" >&2 || fail "the package holds other files than expected"
echo "ok: the package holds the $(wc -l <"$work/files.txt") expected files"

for field in "Section: games" "Package: kobanza" "Version: $version"; do
  dpkg-deb -f "$deb" | grep -qx "$field" || fail "no '$field' in the control file"
done
depends=$(dpkg-deb -f "$deb" Depends)
# Only the faces the layout was measured in will do, with no alternative to them.
! grep -qE 'fonts-(horai-umefont|dejavu-extra) *\|' <<<"$depends" ||
  fail "Depends offers another face: $depends"
for needed in "fonts-horai-umefont" "fonts-dejavu-extra" libsdl2-2.0-0 libfreetype6 libfontconfig1; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
echo "ok: section games, depends on $depends"

# The package's game, unpacked anywhere, finds its sheets in ../share/games/kobanza.
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/here" "$work/home"
(cd "$work/here" && exec env HOME="$work/home" SDL_VIDEODRIVER=dummy \
  "$work/root/usr/games/kobanza") 2>"$work/stderr" &
pid=$!
sleep 1.5
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] && [ ! -s "$work/stderr" ] || fail "the packaged game: exit $rc, $(cat "$work/stderr")"
echo "ok: the packaged game finds its data"
echo "PASS"
