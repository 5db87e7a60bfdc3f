#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, then runs each for SECONDS on JOBS
# processes, starting from its seed corpus. Findings stop a target and are left in
# BUILD/findings/TARGET/; the corpus grown by a run is kept in BUILD/corpus/TARGET/.
# Usage: scripts/fuzz.sh [SECONDS [JOBS [TARGET...]]]   (defaults: 600 s, 4 jobs, every target)
# The environment may set BUILD (default build-fuzz), CXX (default clang++) and FUZZ_OPTIONS
# (more libFuzzer options, e.g. -ignore_crashes=1 to go on after a finding).
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600} jobs=${2:-4}
shift $(($# < 2 ? $# : 2))
build=${BUILD:-$source/build-fuzz}
"$source/scripts/bootstrap.sh" "clang++|clang" \
  "/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a|libclang-rt-14-dev"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$source/tests/fuzz" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
  -DCMAKE_BUILD_TYPE= -DORMEL_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <"$build/targets.txt"
status=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target findings=$build/findings/$target
  mkdir -p "$corpus" "$findings" "$build/logs"
  options=(-fork="$jobs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
    -artifact_prefix="$findings/" -print_final_stats=1 ${FUZZ_OPTIONS:-})
  case $target in *xml*) options+=(-dict="$source/tests/fuzz/xml.dict") ;; esac
  echo "== $target: $seconds s on $jobs processes"
  if ! (cd "$build" && "./fuzz_$target" "${options[@]}" "$corpus" "$source/tests/fuzz/corpus/$target" \
        >"logs/$target.log" 2>&1); then
    echo "   finding: see $build/logs/$target.log and $findings/"
    status=1
  fi
  grep -E '^#[0-9]+: cov' "$build/logs/$target.log" | tail -n 1 | sed 's/^/   /' || true
done
exit $status
