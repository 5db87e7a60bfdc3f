#!/usr/bin/env bash
# Installs the build into a fresh prefix, builds a project that uses find_package(ormel) and
# ormel_discover_tests, and runs its tests with ctest -j4: every test case is its own CTest
# test, reported one by one. Usage: run.sh BUILD-DIR CMAKE CTEST
set -euo pipefail
build=$1 cmake=$2 ctest=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
"$cmake" -S "$here/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
"$cmake" --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
if grep -q "Warning" "$work/build.log"; then
  echo "FAILED: the discovery warns:"
  cat "$work/build.log"
  exit 1
fi

cd "$work/build"
"$ctest" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sed 's/ (Disabled)$//' >"$work/names"
status=0
"$ctest" -j4 >"$work/out" 2>&1 || status=$?
cat "$work/out"

failed=0
want_names=$'sample:math/passes\nsample:math/fails\nsample:math/off\nsample:math/with space\nsample:odd;[name]$"x\\y'
if [[ $(cat "$work/names") != "$want_names" ]]; then
  echo "FAILED: ctest -N lists (expected, then found):"
  echo "$want_names"
  cat "$work/names"
  failed=1
fi
expect_line() { # pattern description
  if ! grep -Eq "$1" "$work/out"; then
    echo "FAILED: no line for $2"
    failed=1
  fi
}
expect_line 'sample:math/passes \.+ +Passed' "the passing case"
expect_line 'sample:math/fails \.+\*+Failed' "the failing case"
expect_line 'sample:math/with space \.+ +Passed' "the case with a blank"
expect_line 'sample:odd;\[name\]\$"x\\y \.+ +Passed' "the case with special characters"
expect_line 'sample:math/off \.+\*+Not Run \(Disabled\)' "the disabled case"
expect_line '80% tests passed, 1 tests failed out of 5|75% tests passed, 1 tests failed out of 4' "the summary"
[[ $status != 0 ]] || { echo "FAILED: ctest passed although a test fails"; failed=1; }
exit $failed
