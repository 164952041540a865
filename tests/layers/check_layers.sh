#!/usr/bin/env bash
# The game's folders call one way only: app -> scenes -> hint, ranking, puzzle, input ->
# platform/platform.h, and the hint alone reaches the solver, and the platform never includes the game. Every file at every depth is
# read as the preprocessor reads it (spliced lines, comments gone, `%:` for `#`, spaces
# anywhere), so no include hides. Fails naming every include that reaches up or sideways, a
# system header in game code, or an include it cannot read.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
root=$(cd "$root" && pwd)
declare -A allowed=(
  [app]="app scenes hint ranking puzzle input platform texts"
  [scenes]="scenes hint ranking puzzle input platform texts"
  [hint]="hint puzzle solver platform"
  [ranking]="ranking platform texts"
  [puzzle]="puzzle"
  [input]="input platform"
  [solver]="solver"  # pure C++: the worker and the tables file are the hint's business
  [texts]="texts"    # the catalogues' tables, which the platform's own boxes read too
)
game_folders="${!allowed[*]}"
# The C++ standard library, less what reaches the system behind the platform's back: files,
# streams to them, the clock, signals and locales go through platform.h.
standard="algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
  charconv cinttypes climits cmath compare complex concepts condition_variable coroutine cstdarg
  cstddef cstdint cstdlib cstring cuchar cwchar cwctype deque exception execution expected format
  forward_list functional future initializer_list iterator latch limits list map memory
  memory_resource mutex new numbers numeric optional queue random ranges ratio scoped_allocator
  semaphore set shared_mutex source_location span sstream stack stdexcept stop_token string
  string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version"

# Every include directive of a file, one a line: `"path`, `<path` or `?text` (one it cannot
# read, such as a macro).
includes() {
  perl -0777 -ne '
    s/\\\r?\n//g;
    s{("(?:\\.|[^"\\\n])*"|\x27(?:\\.|[^\x27\\\n])*\x27)|/\*.*?\*/|//[^\n]*}{defined $1 ? $1 : " "}gse;
    for (split /\n/) {
      next unless /^\s*(?:#|%:)\s*(?:include|include_next|import)\b\s*(.*?)\s*$/;
      my $rest = $1;
      if ($rest =~ /^"([^"]*)"/) { print "\"$1\n" }
      elsif ($rest =~ /^<([^>]*)>/) { print "<$1\n" }
      else { print "?$rest\n" }
    }' "$1"
}

# Where in the tree an include lands (an absolute path), or nothing for a header outside the
# tree. A quoted path is looked up beside the file first, as the compiler does; an angled one
# naming a folder of the tree lands there too, through the tree's include path; either may
# climb with ..
resolve() {
  local file=$1 kind=$2 path=$3
  if [ "$kind" = '"' ] && { [ -e "$(dirname "$file")/$path" ] || [[ "$path" == ../* ]]; }; then
    realpath -m "$(dirname "$file")/$path"
  elif [ -e "$root/$path" ] || grep -qw -- "${path%%/*}" <<<"$game_folders platform"; then
    realpath -m "$root/$path"
  fi
}

# The top folder of a resolved path: "outside" when it climbed out of the tree.
top_folder() {
  case "$1" in
    "$root"/*/*) local rel=${1#"$root"/}; echo "${rel%%/*}" ;;
    "$root"/*) echo "." ;;
    *) echo "outside" ;;
  esac
}

article() { if [[ "$1" == [aeiou]* ]]; then echo an; else echo a; fi; }

status=0
refuse() {
  echo "$1"
  status=1
}

check_file() {
  local file=$1 folder=$2 rel=${1#"$root"/} entry kind path shown resolved target
  while IFS= read -r entry; do
    kind=${entry:0:1} path=${entry:1}
    if [ "$kind" = '?' ]; then
      # FreeType names its headers by macros; the platform may follow it, the game may not.
      [ "$folder" = platform ] || refuse "$rel: #include $path (an include the check cannot read)"
      continue
    fi
    if [ "$kind" = '<' ]; then shown="#include <$path>"; else shown="#include \"$path\""; fi
    resolved=$(resolve "$file" "$kind" "$path")
    target=""
    [ -n "$resolved" ] && target=$(top_folder "$resolved")
    if [ "$folder" = platform ]; then
      if [ -n "$target" ] && [ "$target" != texts ] && grep -qw -- "$target" <<<"$game_folders"; then
        refuse "$rel: $shown (the platform includes no game header)"
      fi
      continue
    fi
    if [ -z "$target" ]; then
      if [ "$kind" = '"' ] || ! grep -qw -- "$path" <<<"$standard"; then
        refuse "$rel: $shown (no system or library header in game code)"
      fi
    elif [ "$target" = outside ]; then
      refuse "$rel: $shown (a path out of the tree)"
    elif ! grep -qw -- "$target" <<<"${allowed[$folder]}"; then
      refuse "$rel: $shown ($(article "$folder") $folder file may include only ${allowed[$folder]})"
    elif [ "$target" = platform ] && [ "$resolved" != "$root/platform/platform.h" ]; then
      refuse "$rel: $shown (game code sees only platform/platform.h)"
    fi
  done < <(includes "$file")
}

for folder in $game_folders platform; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r -d '' file; do
    check_file "$file" "$folder"
  done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' \
    -o -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.inl' -o -name '*.ipp' \) \
    -print0 | sort -z)
done
exit $status
