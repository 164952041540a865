#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are missing:
#   install-deps.sh play        what building and running the game needs (make play)
#   install-deps.sh play test   and what the tests, packages and the Windows build add (make test)
# The game's list comes without recommendations: a player waits for nothing it does not use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: install-deps.sh play|test..." >&2; exit 2; }
missing_of() {
  local pkg
  for pkg in $(grep -v '^\s*#' "$here/packages-$1.txt"); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}
run=()
updated=
install() {
  local list=$1 options=()
  local missing
  mapfile -t missing < <(missing_of "$list")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      { echo "Run as root or install sudo to add: ${missing[*]}" >&2; exit 1; }
    run=(sudo)
  fi
  [ "$list" = play ] && options=(--no-install-recommends)
  [ -n "$updated" ] || "${run[@]}" apt-get update -q
  updated=1
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q "${options[@]}" "${missing[@]}"
}
for list in "$@"; do
  [ -f "$here/packages-$list.txt" ] || { echo "install-deps.sh: no list $list" >&2; exit 2; }
  install "$list"
done
