#!/usr/bin/env bash
# make dist: kobanza-VERSION.tar.gz holds the files committed at HEAD, each under
# kobanza-VERSION/ with its bytes and its executable bit, and nothing of git's.
#   dist_test.sh SOURCE SCRATCH VERSION
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: dist_test.sh SOURCE SCRATCH VERSION" >&2; exit 2; }
source=$(realpath "$1")
scratch=$(realpath -m "$2")
version=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
git -C "$source" rev-parse --verify -q HEAD >/dev/null || { echo "SKIP: not a git clone"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch/unpacked"
make -s -C "$source" dist DIST_DIR="$scratch" >"$scratch/make.log" 2>&1 ||
  { cat "$scratch/make.log" >&2; fail "make dist"; }
tarball=$scratch/kobanza-$version.tar.gz
[ -s "$tarball" ] || fail "no $tarball"
tar -xzf "$tarball" -C "$scratch/unpacked"
[ "$(ls -A "$scratch/unpacked")" = "kobanza-$version" ] ||
  fail "the tarball holds more than kobanza-$version/: $(ls -A "$scratch/unpacked")"
tree=$scratch/unpacked/kobanza-$version
# Path, executable bit and blob of every file, from git and from the unpacked tree.
git -C "$source" ls-tree -r HEAD | awk '{ print $4, ($1 == "100755"), $3 }' |
  sort >"$scratch/head.txt"
(cd "$tree" && find . -type f -printf '%P\n' | sort | while read -r file; do
  echo "$file $([ -x "$file" ] && echo 1 || echo 0) $(git hash-object "$file")"
done) >"$scratch/tarball.txt"
diff "$scratch/head.txt" "$scratch/tarball.txt" >&2 || fail "the tarball differs from HEAD"
echo "ok: kobanza-$version.tar.gz holds HEAD's $(wc -l <"$scratch/head.txt") files"
