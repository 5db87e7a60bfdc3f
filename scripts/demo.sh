#!/usr/bin/env bash
# Runs the example programs of a build tree and shows what each prints and returns.
set -u
build=${1:-build}
out=$build/demo-out
mkdir -p "$out"

show() { # title, command...
  local title=$1; shift
  printf '\n=== %s\n$ %s\n' "$title" "$*"
  "$@"
  printf '[exit code %d]\n' "$?"
}

printf 'runwatch: a monitored program\n'
printf 'name = demo\nlevel = 3\n' >"$out/demo.conf"
show "a successful run" "$build/examples/monitored_program" "$out/demo.conf"
show "an error return code" "$build/examples/monitored_program"
show "an exception escaping cpp_main" "$build/examples/monitored_program" "$out/missing.conf"

printf '\nprobelib: a test program\n'
show "a test run with its log and detailed report" "$build/examples/shopping_cart_test" \
  --log_level=test_suite --report_level=detailed

printf '\nnscribe: a catalogue saved to a text archive and an XML archive and read back\n'
show "save and load" "$build/examples/archive_roundtrip" "$out/catalogue.txt" "$out/catalogue.xml"
# Both files are UTF-8 as they are: narrow strings keep their bytes, wide strings are written as
# UTF-8, whatever the locale the demo runs in.
printf '\n=== the archive file, %d bytes\n' "$(wc -c <"$out/catalogue.txt")"
cat "$out/catalogue.txt"
printf '\n=== the XML archive file, %d bytes\n' "$(wc -c <"$out/catalogue.xml")"
cat "$out/catalogue.xml"
exit 0
