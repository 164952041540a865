#!/usr/bin/env bash
# The Windows zip: its files, and the exe's resources read back with the mingw tools.
#   zip_test.sh ZIP VERSION WINDRES OBJDUMP
set -euo pipefail

fail() {
  echo "zip test: FAIL: $*" >&2
  exit 1
}
[ $# -eq 4 ] || fail "usage: zip_test.sh ZIP VERSION WINDRES OBJDUMP"
zip=$1 version=$2 windres=$3 objdump=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sheets="background bitmap clear clear-en mark number piece quends tip tip-en tobbles waku"
{
  for f in kobanza/ kobanza/bitmap/ kobanza/kobanza.exe kobanza/LICENSE.txt kobanza/rank.dat \
    kobanza/rankS.dat kobanza/patterns.dat kobanza/kobanza-portable.txt; do echo "$f"; done
  for sheet in $sheets; do echo "kobanza/bitmap/$sheet.bmp"; done
} | sort >"$work/expected.txt"
cmake -E tar tf "$zip" | sort >"$work/listed.txt"
diff "$work/expected.txt" "$work/listed.txt" >&2 || fail "the zip holds other files than expected"
(cd "$work" && cmake -E tar xf "$zip")
cmp -s "$work/kobanza/rank.dat" "$work/kobanza/rankS.dat" ||
  fail "the zip's rank.dat is not the shipped ranking"
echo "zip test: the zip holds the exe, bitmap\\, rankS.dat, patterns.dat, a fresh rank.dat, the marker and the licence"

exe=$work/kobanza/kobanza.exe
"$objdump" -p "$exe" | sed -n '/The .rsrc Resource Directory section/,/^$/p' >"$work/rsrc.txt"
for type in 0x000003 0x00000e 0x000010 0x000018; do  # icon, group icon, version, manifest
  grep -q "Type Table" "$work/rsrc.txt" && grep -q "ID: $type," "$work/rsrc.txt" ||
    fail "no resource of type $type in the exe"
done
"$windres" -i "$exe" -O rc -o "$work/resources.rc"
rc=$work/resources.rc
grep -q 'Has 6 elements' "$rc" || fail "the icon group does not hold six sizes"
IFS=. read -r major minor patch <<<"$version"
grep -q "FILEVERSION $major, $minor, $patch, 0" "$rc" || fail "no FILEVERSION $version"
grep -q "VALUE \"ProductVersion\", \"$version\"" "$rc" || fail "no ProductVersion $version"
grep -q 'VALUE "OriginalFilename", "kobanza.exe"' "$rc" || fail "no OriginalFilename"
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
  1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  grep -q "supportedOS Id=\"\"{$os}\"\"" "$rc" || fail "the manifest lacks supportedOS $os"
done
grep -q 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' "$rc" ||
  fail "the manifest does not ask for common controls 6"
echo "zip test: the exe has its icon (6 sizes), version $version and manifest (Windows 7 to 11, common controls 6)"
