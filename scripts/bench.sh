#!/usr/bin/env bash
# Runs every benchmark program built in BUILD-DIR/bench (scripts/bench.sh BUILD-DIR).
set -euo pipefail
build=${1:?usage: scripts/bench.sh BUILD-DIR}
shopt -s nullglob
programs=("$build"/bench/*_bench)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "bench: no benchmark programs in $build/bench" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done
