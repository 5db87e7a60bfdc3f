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

# ormel beside GoogleTest, in the same run: ns per passing check in the loop alone, whole-process
# wall time, and the compile time of one file of 100 test cases x 10 checks. Each figure is the
# best of several runs; a ratio is ormel / GoogleTest.
side=$build/bench/vs_gtest
[[ -x $side/check_loop_ormel ]] || exit 0
runs=${BENCH_RUNS:-7}

now_ns() { date +%s%N; }
# best_wall COMMAND...: the fastest wall time of the command over $runs runs, in milliseconds.
best_wall() {
  local best= start stop
  for _ in $(seq "$runs"); do
    start=$(now_ns)
    "$@" >/dev/null 2>&1
    stop=$(now_ns)
    ((best == 0 || stop - start < best)) && best=$((stop - start))
  done
  awk -v ns="$best" 'BEGIN { printf "%.1f", ns / 1e6 }'
}
# best_loop PROGRAM NAME: the lowest ns per check the program reports for NAME over $runs runs.
best_loop() {
  for _ in $(seq "$runs"); do "$1" 2>&1 >/dev/null | awk -v n="$2" '$1 == n { print $2 }'; done |
    sort -g | head -n 1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { # label ormel gtest unit [goal-ratio]
  local r goal=
  r=$(ratio "$2" "$3")
  [[ -n ${5:-} ]] && goal="goal <= $5 $(awk -v r="$r" -v g="$5" \
    'BEGIN { print (r <= g ? "(met)" : "(not met)") }')"
  printf '%-34s %10s %10s %-3s %6s   %s\n' "$1" "$2" "$3" "$4" "$r" "$goal"
}

echo
echo "== ormel beside GoogleTest (best of $runs runs)"
printf '%-34s %10s %10s %-3s %6s\n' "" ormel gtest "" ratio
row "passing check, loop alone" "$(best_loop "$side/check_loop_ormel" check)" \
  "$(best_loop "$side/check_loop_gtest" check)" ns 2
row "passing check_equal, loop alone" "$(best_loop "$side/check_loop_ormel" equal)" \
  "$(best_loop "$side/check_loop_gtest" equal)" ns 2
row "2,000,000 checks, whole process" "$(best_wall "$side/check_loop_ormel")" \
  "$(best_wall "$side/check_loop_gtest" --gtest_brief=1)" ms
row "10,000 test cases, whole process" "$(best_wall "$side/cases_10000_ormel")" \
  "$(best_wall "$side/cases_10000_gtest" --gtest_brief=1)" ms 0.5

# shellcheck source=/dev/null
source "$side/compile.env"
for level in -O0 -O2; do
  # shellcheck disable=SC2086
  row "compile 100 x 10 checks at $level" \
    "$(best_wall $cxx $ormel_flags $level -c "$ormel_source" -o /dev/null)" \
    "$(best_wall $cxx $gtest_flags $level -c "$gtest_source" -o /dev/null)" ms \
    "$([[ $level == -O0 ]] && echo 0.5)"
done
