#!/usr/bin/env bash
# The game's folders call one way only: app -> scenes -> ranking, puzzle, input -> platform.
# Fails naming every include that reaches up or sideways, or a system header in game code.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
declare -A allowed=(
  [app]="app scenes ranking puzzle input platform"
  [scenes]="scenes ranking puzzle input platform"
  [ranking]="ranking platform"
  [puzzle]="puzzle"
  [input]="input platform"
)
status=0
for folder in "${!allowed[@]}"; do
  for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      target=$(sed -E 's/^#include "([^/]+)\/.*/\1/' <<<"$line")
      if ! grep -qw -- "$target" <<<"${allowed[$folder]}"; then
        echo "${file#"$root"/}: $line (a $folder file may include only ${allowed[$folder]})"
        status=1
      fi
      # Only the platform header itself: backends stay out of sight of the game.
      if [ "$target" = platform ] && ! grep -q '"platform/platform.h"' <<<"$line"; then
        echo "${file#"$root"/}: $line (game code sees only platform/platform.h)"
        status=1
      fi
    done < <(grep -E '^#include "' "$file" || true)
    while IFS= read -r line; do
      case "$line" in
        *'<cstdint>'* | *'<cstdlib>'*) ;;
        *) echo "${file#"$root"/}: $line (no system or library header in game code)"; status=1 ;;
      esac
    done < <(grep -E '^#include <' "$file" || true)
  done
done
exit $status
