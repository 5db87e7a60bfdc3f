#!/usr/bin/env bash
# Runs a test program on a pseudo-terminal (script) and through a pipe, and checks that the
# errors and the verdict are coloured only on the terminal, only without NO_COLOR and
# --color_output=no, and always with --color_output=yes.
# Usage: color_terminal.sh PROGRAM
set -uo pipefail
program=$1
if ! command -v script >/dev/null 2>&1; then
  echo "SKIPPED: script (package bsdutils) is not installed"
  exit 77
fi
red=$'\033[31m'
failed=0
check() { # description expected(yes|no) output
  local has=no
  [[ $3 == *"$red"* ]] && has=yes
  if [[ $has != "$2" ]]; then
    echo "FAILED: $1: colour $has, expected $2"
    failed=1
  else
    echo "ok: $1: colour $has"
  fi
}
on_terminal() { script -q -e -c "$*" /dev/null </dev/null 2>&1; }

args="--run_test=arith --report_level=short"
check "terminal" yes "$(on_terminal env -u NO_COLOR "$program" $args)"
check "terminal, NO_COLOR=1" no "$(on_terminal env NO_COLOR=1 "$program" $args)"
check "terminal, NO_COLOR empty" yes "$(on_terminal env NO_COLOR= "$program" $args)"
check "terminal, --color_output=no" no "$(on_terminal env -u NO_COLOR "$program" $args --color_output=no)"
check "pipe" no "$(env -u NO_COLOR "$program" $args 2>&1 | cat)"
check "pipe, --color_output=yes" yes "$(NO_COLOR=1 "$program" $args --color_output=yes 2>&1 | cat)"
check "terminal, XML log" no "$(on_terminal env -u NO_COLOR "$program" $args --output_format=XML --color_output=yes)"
check "terminal, JUnit log" no "$(on_terminal env -u NO_COLOR "$program" --run_test=arith --log_format=JUNIT --report_level=no --color_output=yes)"
exit $failed
