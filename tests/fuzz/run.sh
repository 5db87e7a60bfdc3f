#!/usr/bin/env bash
# Builds the fuzz targets as plain sanitized programs in their own build tree and replays every
# file of each target's corpus through it.
# Usage: run.sh WORK-DIR SOURCE-DIR CMAKE CXX
set -euo pipefail
work=$1 source=$2 cmake=$3 cxx=$4
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
"$cmake" -S "$source/tests/fuzz" -B "$work" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE= -DORMEL_SOURCE_DIR="$source" -DORMEL_FUZZ=OFF >/dev/null
"$cmake" --build "$work" -j 4 >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
while read -r target; do
  "$work/fuzz_$target" "$source/tests/fuzz/corpus/$target"
done <"$work/targets.txt"
