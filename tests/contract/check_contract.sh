#!/usr/bin/env bash
# A backend's contract, read from its compiled objects: every hook that backend_hooks.h declares
# is defined in the backend's own files, and every operation that platform.h declares is defined
# by the backend together with the shared parts. Fails naming each one missing.
# Usage: check_contract.sh NAME PLATFORM_H HOOKS_H 'BACKEND_OBJECT;...' SHARED_LIBRARY...
set -euo pipefail
name=$1 platform_h=$2 hooks_h=$3
IFS=';' read -r -a backend <<<"$4"
shift 4
shared=("$@")

# Function declarations start a line inside their namespace; members and bodies are indented.
declared() {
  sed -n "/^namespace $2 {/,/^}  \/\/ namespace $2/p" "$1" |
    grep -E '^[A-Za-z]' | grep -vE '^(inline|constexpr|using|struct|namespace|static_assert|//)' |
    sed -nE 's/^.*[ *&]([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/p' | sort -u
}
defined() { nm -C --defined-only "$@" 2>/dev/null | sed -nE 's/^[0-9a-f]+ [TW] ([A-Za-z_:]+)\(.*/\1/p' | sort -u; }

status=0
own=$(defined "${backend[@]}")
all=$(printf '%s\n%s\n' "$own" "$(defined "${backend[@]}" "${shared[@]}")" | sort -u)
hooks=$(declared "$hooks_h" backend)
operations=$(declared "$platform_h" plat)
[ -n "$hooks" ] && [ -n "$operations" ] || { echo "no declarations found in $hooks_h or $platform_h"; exit 1; }
for hook in $hooks; do
  grep -qx "backend::$hook" <<<"$own" || { echo "$name lacks the hook backend::$hook"; status=1; }
done
for op in $operations; do
  grep -qx "plat::$op" <<<"$all" || { echo "$name lacks plat::$op"; status=1; }
done
[ $status -eq 0 ] && echo "$name defines all $(wc -w <<<"$hooks") hooks and $(wc -w <<<"$operations") operations"
exit $status
