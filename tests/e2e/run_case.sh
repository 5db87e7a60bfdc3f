#!/usr/bin/env bash
# Runs one end-to-end case: PROGRAM CASE-DIR. The case directory may hold
#   args    - one argument per line
#   env     - VAR=value lines added to an otherwise minimal environment
#   stdin   - the standard input (else /dev/null)
#   stdout, stderr, status - the expected output bytes and exit code (missing: empty, empty, 0)
#   work/NAME - the expected bytes of a file NAME the program writes into its work directory
# Expected files may use @PROGRAM@ for the program's path as it was started; args and env may
# use @WORK@ for a fresh work directory, which expected files also show as @WORK@. A file named
# mask in the scenario directory (the case directory's grandparent) holds sed -E commands applied
# to both outputs before they are compared, for text that varies between runs such as addresses.
# A file named xml in the case directory names the outputs (stdout, stderr) that must hold a
# well-formed XML document from their first line that starts with '<' (lines before it come from
# other writers, such as the C library's abort messages); without xmllint that check is skipped
# with one line.
set -u
program=$1
case_dir=$2
mask=$(dirname "$(dirname "$case_dir")")/mask

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
placeholders() { sed "s|@WORK@|$work/files|g" "$1"; }

args=()
[[ -f $case_dir/args ]] && mapfile -t args < <(placeholders "$case_dir/args")
envs=(PATH="$PATH" HOME="${HOME:-/tmp}" LANG=C LC_ALL=C)
[[ -f $case_dir/env ]] && mapfile -t -O ${#envs[@]} envs < <(placeholders "$case_dir/env")
input=/dev/null
[[ -f $case_dir/stdin ]] && input=$case_dir/stdin
# No core files from the cases that end with a signal.
(ulimit -c 0 && cd "$case_dir" && env -i "${envs[@]}" "$program" "${args[@]}" <"$input" \
  >"$work/stdout" 2>"$work/stderr")
status=$?
if [[ -f $mask ]]; then
  for stream in stdout stderr; do sed -E -i -f "$mask" "$work/$stream"; done
fi

expect() { # name -> expected file with substitutions
  if [[ -f $case_dir/$1 ]]; then sed -e "s|@PROGRAM@|$program|g" -e "s|@WORK@|$work/files|g" "$case_dir/$1"; fi
}
failed=0
compare() { # expected-name actual-file
  if ! cmp -s <(expect "$1") "$2"; then
    echo "--- $1 differs (expected, then actual):"
    diff <(expect "$1") "$2" | head -n 40
    failed=1
  fi
}
for stream in stdout stderr; do
  compare $stream "$work/$stream"
done
if [[ -d $case_dir/work ]]; then
  # The program leaves exactly the expected files behind.
  if [[ $(ls "$case_dir/work") != "$(ls "$work/files")" ]]; then
    echo "--- files: expected $(ls "$case_dir/work" | tr '\n' ' '), found $(ls "$work/files" | tr '\n' ' ')"
    failed=1
  fi
  for file in "$case_dir"/work/*; do
    compare "work/${file##*/}" "$work/files/${file##*/}"
  done
fi
if [[ -f $case_dir/xml ]]; then
  if command -v xmllint >/dev/null 2>&1; then
    for stream in $(cat "$case_dir/xml"); do
      if ! sed -n '/^</,$p' "$work/$stream" | xmllint --noout -; then
        echo "--- $stream is not well-formed XML"
        failed=1
      fi
    done
  else
    echo "xmllint not found: the XML outputs are not checked"
  fi
fi
want=0
[[ -f $case_dir/status ]] && want=$(cat "$case_dir/status")
if [[ $status != "$want" ]]; then
  echo "--- exit code $status, expected $want"
  failed=1
fi
exit $failed
