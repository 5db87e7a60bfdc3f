#!/usr/bin/env bash
# Reads the JUnit documents of a test program with junitparser and xmllint (junit_check.py),
# for a run with every outcome, a run ended by a fatal error and a run with cases left out.
# Usage: junit.sh PROGRAM
set -uo pipefail
program=$1
here=$(dirname "$0")
python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c "import junitparser" 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [[ -z $python ]]; then
  echo "SKIPPED: junitparser is not installed (Debian package python3-junitparser)"
  exit 77
fi
if ! command -v xmllint >/dev/null 2>&1; then
  echo "SKIPPED: xmllint is not installed (Debian package libxml2-utils)"
  exit 77
fi
failed=0
for args in "" "fatal" "--run_test=!io"; do
  # shellcheck disable=SC2086
  "$python" "$here/junit_check.py" "$program" $args || failed=1
done
exit $failed
