#!/usr/bin/env bash
# The waited-for hint on the hardest of 1,000 game shuffles, alone on a core and beside a busy
# program on that core (an ordinary process at the game's priority).
# Usage: bench/hint_wait.sh [BUILD-DIR] [CORE] [SEED]
set -euo pipefail
build=$(realpath "${1:-build}")
core=${2:-1}
bench=$build/bench/hint_wait_bench
tables=$build/run/patterns.dat
seed=${3:-$("$bench" "$tables" 2>/dev/null | sed -n 's/^seed \([0-9]*\):.*/\1/p')}
echo "idle core $core:"
taskset -c "$core" "$bench" "$tables" "$seed"
taskset -c "$core" sh -c 'while :; do :; done' &
busy=$!
trap 'kill $busy' EXIT
sleep 0.2
echo "core $core shared with a busy program:"
taskset -c "$core" "$bench" "$tables" "$seed"
