#!/usr/bin/env bash
# Runs one end-to-end case: PROGRAM CASE-DIR. The case directory may hold
#   args    - one argument per line
#   env     - VAR=value lines added to an otherwise minimal environment
#   stdin   - the standard input (else /dev/null)
#   stdout, stderr, status - the expected output bytes and exit code (missing: empty, empty, 0)
# Expected files may use @PROGRAM@ for the program's path as it was started.
set -u
program=$1
case_dir=$2

args=()
[[ -f $case_dir/args ]] && mapfile -t args <"$case_dir/args"
envs=(PATH="$PATH" HOME="${HOME:-/tmp}" LANG=C LC_ALL=C)
[[ -f $case_dir/env ]] && mapfile -t -O ${#envs[@]} envs <"$case_dir/env"
input=/dev/null
[[ -f $case_dir/stdin ]] && input=$case_dir/stdin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$case_dir" && env -i "${envs[@]}" "$program" "${args[@]}" <"$input" >"$work/stdout" 2>"$work/stderr")
status=$?

expect() { # name -> expected file with substitutions
  if [[ -f $case_dir/$1 ]]; then sed "s|@PROGRAM@|$program|g" "$case_dir/$1"; fi
}
failed=0
for stream in stdout stderr; do
  if ! cmp -s <(expect $stream) "$work/$stream"; then
    echo "--- $stream differs (expected, then actual):"
    diff <(expect $stream) "$work/$stream" | head -n 40
    failed=1
  fi
done
want=0
[[ -f $case_dir/status ]] && want=$(cat "$case_dir/status")
if [[ $status != "$want" ]]; then
  echo "--- exit code $status, expected $want"
  failed=1
fi
exit $failed
