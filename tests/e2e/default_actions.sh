#!/usr/bin/env bash
# With system errors not caught, every fault of faults.hpp ends a program as it would without the
# libraries: the exit status is the signal's default action (128 + N) or the fault's own result.
# Usage: default_actions.sh TEST-PROGRAM MONITORED-PROGRAM (the signals and prg_exec_monitor
# scenarios' programs).
set -u
test_program=$1 monitored_program=$2

# fault and the exit status without the layer; the infinite loop is stopped by timeout (124)
# after 2 s, as no time limit applies.
table="null_write 139
read_only_write 139
bus_error 135
illegal_instruction 132
integer_division 136
fp_division 0
stack_overflow 139
infinite_loop 124
abort_called 134
assert_failed 134
noexcept_throw 134
double_free 134
sigterm_raised 143
exit_called 3"

# The shell's own notes on the programs that end with a signal are not of interest.
exec 2>/dev/null
failed=0
check() { # label expected command...
  local label=$1 want=$2
  shift 2
  (ulimit -c 0 && exec timeout 2 "$@") >/dev/null 2>&1
  local status=$?
  if [[ $status != "$want" ]]; then
    echo "FAILED: $label ended with $status, expected $want"
    failed=1
  fi
}
while read -r fault want; do
  check "$fault (--catch_system_errors=no)" "$want" \
    "$test_program" --catch_system_errors=no --detect_fp_exceptions=yes --run_test="$fault"
  check "$fault (ORMEL_TEST_CATCH_SYSTEM_ERRORS=no)" "$want" \
    env ORMEL_TEST_CATCH_SYSTEM_ERRORS=no "$test_program" --run_test="$fault"
  [[ $fault == infinite_loop ]] && continue # cpp_main has no time limit
  check "$fault (monitored program)" "$want" \
    env ORMEL_TEST_CATCH_SYSTEM_ERRORS=no "$monitored_program" "$fault"
done <<<"$table"
exit $failed
