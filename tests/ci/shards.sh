#!/usr/bin/env bash
# Runs a test program split into 1, 2 and 7 shards (ORMEL_TEST_SHARD_COUNT/INDEX, and Bazel's
# variables with the JUnit file) and checks that every test case of the whole run ran in
# exactly one shard and that the shards' JUnit documents add up to the whole run's.
# Usage: shards.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The cases a run reached (entered or skipped), with their suite paths, one a line.
cases_of() {
  awk '
    /^Entering test suite "/ { split($0, q, "\""); stack[++depth] = q[2]; next }
    /^Leaving test suite "/  { --depth; next }
    /^Entering test case "/ || /^Test case ".*"is skipped/ {
      split($0, q, "\""); path = ""
      for (i = 2; i <= depth; ++i) path = path stack[i] "/"
      print path q[2]
    }'
}
# testcase elements of a JUnit document, one "classname/name" a line
junit_cases() { grep -o '<testcase classname="[^"]*" name="[^"]*"' "$1" | sed 's/<testcase classname="\([^"]*\)" name="\([^"]*\)"/\1\/\2/'; }

"$program" --log_level=test_suite >"$work/whole.log" 2>/dev/null || true
cases_of <"$work/whole.log" | sort >"$work/whole"
XML_OUTPUT_FILE=$work/whole.xml "$program" >/dev/null 2>&1 || true
junit_cases "$work/whole.xml" | sort >"$work/whole.junit"
[[ -s $work/whole ]] || { echo "the whole run shows no test case"; exit 1; }

failed=0
for count in 1 2 7; do
  : >"$work/union"
  : >"$work/union.junit"
  for ((index = 0; index < count; ++index)); do
    if ((index % 2 == 0)); then # both sets of variables, half the shards each
      ORMEL_TEST_SHARD_COUNT=$count ORMEL_TEST_SHARD_INDEX=$index XML_OUTPUT_FILE=$work/s.xml \
        "$program" --log_level=test_suite >"$work/s.log" 2>/dev/null || true
    else
      TEST_TOTAL_SHARDS=$count TEST_SHARD_INDEX=$index XML_OUTPUT_FILE=$work/s.xml \
        TEST_SHARD_STATUS_FILE=$work/status "$program" --log_level=test_suite >"$work/s.log" \
        2>/dev/null || true
      [[ -f $work/status ]] || { echo "shard $index of $count: no status file"; failed=1; }
    fi
    cases_of <"$work/s.log" >>"$work/union"
    junit_cases "$work/s.xml" >>"$work/union.junit"
    rm -f "$work/s.xml"
  done
  sort "$work/union" >"$work/union.sorted"
  sort "$work/union.junit" >"$work/union.junit.sorted"
  if ! cmp -s "$work/whole" "$work/union.sorted"; then
    echo "$count shards: the cases run differ from the whole run (whole, then shards):"
    diff "$work/whole" "$work/union.sorted" || true
    failed=1
  fi
  if ! cmp -s "$work/whole.junit" "$work/union.junit.sorted"; then
    echo "$count shards: the JUnit documents differ from the whole run's (whole, then shards):"
    diff "$work/whole.junit" "$work/union.junit.sorted" || true
    failed=1
  fi
  echo "$count shards: $(wc -l <"$work/union.sorted") cases, each once"
done
exit $failed
