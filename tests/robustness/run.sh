#!/usr/bin/env bash
# Configures and builds the sanitized robustness tests in their own build tree, then runs them.
# Usage: run.sh WORK-DIR SOURCE-DIR CMAKE CXX
set -euo pipefail
work=$1 source=$2 cmake=$3 cxx=$4
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
"$cmake" -S "$source/tests/robustness" -B "$work" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE= -DORMEL_SOURCE_DIR="$source" >/dev/null
"$cmake" --build "$work" -j 4 >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
"$work/text_archive_robustness_sanitized"
"$work/xml_archive_robustness_sanitized"
"$work/binary_archive_robustness_sanitized"
"$work/object_graph_robustness_sanitized"
