#!/usr/bin/env bash
# Runs a cc_test on the installed ormel under Bazel with three explicit shards and checks that
# each test case ran in exactly one shard and that Bazel took the program's JUnit documents.
# Installs Debian's bazel-bootstrap when run as root and it is missing (not with --no-install,
# which the test suite uses); a machine without Bazel skips with one line.
# Usage: run.sh [--no-install] BUILD-DIR [CMAKE]
set -euo pipefail
install=yes
if [[ $1 == --no-install ]]; then
  install=no
  shift
fi
build=$(cd "$1" && pwd)
cmake=${2:-cmake}
here=$(cd "$(dirname "$0")" && pwd)
needs=("bazel|bazel-bootstrap")
if [[ $install == yes && $(id -u) -eq 0 ]]; then
  "$here/../../scripts/bootstrap.sh" "${needs[@]}" >/dev/null || true
fi
for pair in "${needs[@]}"; do
  if [[ ! -e ${pair%%|*} ]] && ! command -v "${pair%%|*}" >/dev/null 2>&1; then
    echo "SKIPPED: ${pair%%|*} is missing (Debian package ${pair#*|})"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'bazel --output_user_root="$work/root" shutdown >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
cp -r "$here/workspace" "$work/ws"
"$cmake" --install "$build" --prefix "$work/ws/ormel" >/dev/null

cd "$work/ws"
status=0
bazel --output_user_root="$work/root" test //:sample_test --test_sharding_strategy=explicit \
  --test_output=summary --color=no --curses=no >"$work/bazel.log" 2>&1 || status=$?
grep -E "^(//|INFO: Build|Executed|FAILED|ERROR)" "$work/bazel.log" || true
[[ $status -eq 0 ]] || tail -n 40 "$work/bazel.log"

logs=$(bazel --output_user_root="$work/root" info bazel-testlogs 2>/dev/null)/sample_test
failed=0
[[ $status -eq 0 ]] || { echo "FAILED: bazel test exited with $status"; failed=1; }
: >"$work/ran"
for shard in 1 2 3; do
  dir=$logs/shard_${shard}_of_3
  if ! grep -q '<testsuites name="Master Test Suite"' "$dir/test.xml" 2>/dev/null; then
    echo "FAILED: shard $shard: Bazel's test.xml is not the program's JUnit document"
    failed=1
    continue
  fi
  grep -o '<testcase classname="[^"]*" name="[^"]*"' "$dir/test.xml" |
    sed 's/<testcase classname="\([^"]*\)" name="\([^"]*\)"/\1\/\2/' | tee -a "$work/ran" |
    sed "s/^/shard $shard: /"
done
sort "$work/ran" >"$work/ran.sorted"
want=$'Master Test Suite/round_trip\nformat/large\nformat/negative\nformat/zero\nparse/digits\nparse/empty\nparse/sign'
if [[ $(cat "$work/ran.sorted") != "$want" ]]; then
  echo "FAILED: the shards ran (sorted):"
  cat "$work/ran.sorted"
  failed=1
else
  echo "7 test cases, each in exactly one of 3 shards"
fi
exit $failed
