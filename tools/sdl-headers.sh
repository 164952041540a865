#!/usr/bin/env bash
# SDL2's headers for make play where libsdl2-dev is not installed: those of the installed
# libsdl2-2.0-0's very version, from Debian's libsdl2-dev package, unpacked in DIR (no root
# needed). Prints the folder to give CMake as KOBANZA_SDL2_HEADERS, or nothing where
# libsdl2-dev is installed.
#   sdl-headers.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: sdl-headers.sh DIR" >&2; exit 2; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
installed libsdl2-dev && exit 0
installed libsdl2-2.0-0 || { echo "sdl-headers.sh: libsdl2-2.0-0 is not installed" >&2; exit 1; }
dir=$(realpath -m "$1")
version=$(dpkg-query -W -f='${Version}' libsdl2-2.0-0)
if [ "$(cat "$dir/version" 2>/dev/null)" != "$version" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  # Root downloads as itself: apt's sandbox user may not write a folder of root's.
  sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
  (cd "$dir" && apt-get download -q=2 "${sandbox[@]}" "libsdl2-dev=$version") >&2 ||
    { echo "sdl-headers.sh: no libsdl2-dev $version to download; install libsdl2-dev" >&2; exit 1; }
  dpkg-deb --fsys-tarfile "$dir"/libsdl2-dev_*.deb | tar -x -C "$dir" ./usr/include
  rm -f "$dir"/libsdl2-dev_*.deb
  echo "$version" >"$dir/version"
fi
echo "$dir/usr/include"
