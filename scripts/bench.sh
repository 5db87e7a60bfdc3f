#!/usr/bin/env bash
# Runs every benchmark program built in BUILD-DIR/bench, then ormel's test framework beside
# GoogleTest, Catch2 and doctest and the growth figures, all in one run (scripts/bench.sh
# BUILD-DIR). A figure is the best of BENCH_RUNS runs (7; 3 for the compile times and the
# 100,000-case runs); a ratio is ormel / GoogleTest. BENCH_PEERS_ONLY=1 skips the programs.
set -euo pipefail
build=${1:?usage: scripts/bench.sh BUILD-DIR}
shopt -s nullglob
programs=("$build"/bench/*_bench)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "bench: no benchmark programs in $build/bench" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  [[ -n ${BENCH_PEERS_ONLY:-} ]] && break
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done

peers=$build/bench/peers
[[ -x $peers/check_loop_ormel_O2 ]] || exit 0
runs=${BENCH_RUNS:-7}
slow_runs=$(( runs < 3 ? runs : 3 ))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

now_ns() { date +%s%N; }
# best_wall COMMAND...: the fastest wall time of the command over $runs runs, in milliseconds;
# its standard streams go to files, as a test run's would.
best_wall() {
  local best=0 start stop
  for _ in $(seq "${wall_runs:-$runs}"); do
    start=$(now_ns)
    "$@" >"$scratch/out" 2>"$scratch/err" || true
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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "(met)" : "(not met)") }'; }
# row LABEL UNIT GTEST ORMEL GOAL [CATCH2 DOCTEST]
row() {
  local r goal=
  r=$(ratio "$4" "$3")
  [[ -n $5 ]] && goal="<= $5 $(verdict "$r" "$5")"
  printf '%-46s %-3s %9s %9s %6s  %-16s %9s %9s\n' "$1" "$2" "$3" "$4" "$r" "$goal" "${6:-}" "${7:-}"
}

# shellcheck source=/dev/null
source "$peers/compile.env"
# compile_ms FRAMEWORK FILE LEVEL: the best compile time of FILE with FRAMEWORK's flags.
compile_ms() {
  local flags=$peer_flags
  [[ $1 == ormel ]] && flags=$ormel_flags
  # shellcheck disable=SC2086
  wall_runs=$slow_runs best_wall $cxx $flags $3 -c "$2" -o "$scratch/$1.o"
}
object_kb() {
  local flags=$peer_flags
  [[ $1 == ormel ]] && flags=$ormel_flags
  # shellcheck disable=SC2086
  $cxx $flags -O2 -c "$sources/one_case_$1.cpp" -o "$scratch/$1.o"
  awk -v b="$(stat -c %s "$scratch/$1.o")" 'BEGIN { printf "%.1f", b / 1000 }'
}
preprocessed_lines() {
  local flags=$peer_flags
  [[ $1 == ormel ]] && flags=$ormel_flags
  # shellcheck disable=SC2086
  $cxx $flags -E "$sources/one_case_$1.cpp" | wc -l
}

echo
echo "== ormel beside GoogleTest 1.12, Catch2 and doctest (best of $runs runs; ratio = ormel / GoogleTest)"
printf '%-46s %-3s %9s %9s %6s  %-16s %9s %9s\n' "" "" GoogleTest ormel ratio goal Catch2 doctest
for level in O2 O0; do
  for kind in check equal; do
    label="passing CHECK(cond), -$level, per check"
    [[ $kind == equal ]] && label="passing CHECK_EQUAL, -$level, per check"
    row "$label" ns "$(best_loop "$peers/check_loop_gtest_$level" $kind)" \
      "$(best_loop "$peers/check_loop_ormel_$level" $kind)" 1.0 \
      "$(best_loop "$peers/check_loop_catch2_$level" $kind)" \
      "$(best_loop "$peers/check_loop_doctest_$level" $kind)"
  done
done
row "10,000 cases of one check, whole process" ms \
  "$(best_wall "$peers/cases_10000_gtest" --gtest_brief=1)" "$(best_wall "$peers/cases_10000_ormel")" 0.5
gtest_one_case=$(compile_ms gtest "$sources/one_case_gtest.cpp" -O2)
row "header + one test case, compile -O2" ms "$gtest_one_case" \
  "$(compile_ms ormel "$sources/one_case_ormel.cpp" -O2)" 0.25 \
  "$(compile_ms catch2 "$sources/one_case_catch2.cpp" -O2)" \
  "$(compile_ms doctest "$sources/one_case_doctest.cpp" -O2)"
# The floor under that row: the standard headers that the framework's headers include, compiled
# alone, and the two that its public signatures and users' printers need.
# shellcheck disable=SC2086
$cxx $ormel_flags -H -E "$sources/one_case_ormel.cpp" 2>&1 >/dev/null | awk '
  /^\.+ / {
    depth = length($1); ours[depth] = ($2 ~ /\/ormel\//)
    if ($2 !~ /\/ormel\// && (depth == 1 || ours[depth - 1])) {
      name = $2; sub(/.*\/c\+\+\/[0-9]+\//, "", name)
      if (!(name in seen)) { seen[name]; print "#include <" name ">" }
    }
  }' >"$scratch/standard_headers.cpp"
printf '#include <ostream>\n#include <string>\n' >"$scratch/string_ostream.cpp"
row "  its standard headers alone ($(wc -l <"$scratch/standard_headers.cpp")), compile -O2" ms \
  "$gtest_one_case" "$(compile_ms ormel "$scratch/standard_headers.cpp" -O2)" ""
row "  <string> and <ostream> alone, compile -O2" ms "$gtest_one_case" \
  "$(compile_ms ormel "$scratch/string_ostream.cpp" -O2)" ""
row "that object file" KB "$(object_kb gtest)" "$(object_kb ormel)" 1.0 \
  "$(object_kb catch2)" "$(object_kb doctest)"
row "that file preprocessed" ln "$(preprocessed_lines gtest)" "$(preprocessed_lines ormel)" "" \
  "$(preprocessed_lines catch2)" "$(preprocessed_lines doctest)"
for level in -O0 -O2; do
  row "100 test cases x 10 checks, compile $level" ms \
    "$(compile_ms gtest "$generated/compile_100x10_gtest.cpp" $level)" \
    "$(compile_ms ormel "$generated/compile_100x10_ormel.cpp" $level)" \
    "$([[ $level == -O0 ]] && echo 0.5)"
done

echo
echo "== The signal layer (best of $runs runs; ratio = with it / with --catch_system_errors=no)"
printf '%-46s %-3s %9s %9s %6s  %-16s\n' "" "" "off" "on" ratio goal
row "10,000 cases of one check, whole process" ms \
  "$(best_wall "$peers/cases_10000_ormel" --catch_system_errors=no)" \
  "$(best_wall "$peers/cases_10000_ormel")" 1.1
row "100,000 cases of one check, whole process" ms \
  "$(wall_runs=$slow_runs best_wall "$peers/cases_100000_ormel" --catch_system_errors=no)" \
  "$(wall_runs=$slow_runs best_wall "$peers/cases_100000_ormel")" 1.1

echo
echo "== Growth"
cases=$peers/cases_100000_ormel
wall_runs=$slow_runs
run_ms=$(best_wall "$cases" --report_level=no)
report_ms=$(best_wall "$cases" --report_level=detailed)
xml_report_ms=$(best_wall "$cases" --report_level=detailed --report_format=XML)
log_ms=$(best_wall "$cases" --log_level=test_suite --report_level=no)
extra() { awk -v a="$1" -v b="$run_ms" 'BEGIN { printf "%.1f ms (%.2f x the run)", a - b, (a - b) / b }'; }
echo "100,000 cases, the run alone (--report_level=no):   $run_ms ms"
echo "  the detailed report adds:                        $(extra "$report_ms")"
echo "  the detailed XML report adds:                    $(extra "$xml_report_ms")"
echo "  the log at test_suite level adds:                $(extra "$log_ms")"
if command -v strace >/dev/null 2>&1; then
  # calls_per_case SYSCALL ARGS...: system calls of one kind per test case of the program.
  calls_per_case() {
    local syscall=$1
    shift
    ORMEL_BENCH_CASES=10000 strace -f -c -e trace="$syscall" -o "$scratch/strace" "$cases" "$@" \
      >/dev/null 2>&1 || true
    awk -v s="$syscall" '$NF == s { calls = $4 } END { printf "%.2f", calls / 10000 }' \
      "$scratch/strace"
  }
  echo "  write calls per case, detailed report:           $(calls_per_case write --report_level=detailed)"
  echo "  write calls per case, detailed XML report:       $(calls_per_case write --report_level=detailed --report_format=XML)"
  echo "  write calls per case, log at test_suite level:   $(calls_per_case write --log_level=test_suite --report_level=no)"
  echo "processor-clock (clock_gettime) calls per case:"
  echo "  default run:                                     $(calls_per_case clock_gettime)"
  echo "  log at test_suite level:                         $(calls_per_case clock_gettime --log_level=test_suite)"
else
  echo "write and clock calls per case: skipped (strace is not installed)"
fi

peak=$build/bench/string_load_peak
echo "peak memory of loading one 100 MiB string (goal <= 2.0 x the loaded data; xml and text over a"
echo "wide stream, nxml and ntext over a byte stream):"
for archive in xml text nxml ntext; do
  for width in narrow wide; do
    "$peak" save $archive $width "$scratch/string.$archive"
    read -r kib bytes < <("$peak" load $archive $width "$scratch/string.$archive")
    r=$(awk -v k="$kib" -v b="$bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
    printf '  %-5s archive, %-6s string: %8.1f MiB  %5s x  %s\n' $archive $width \
      "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$r" "$(verdict "$r" 2.0)"
    rm -f "$scratch/string.$archive"
  done
done
