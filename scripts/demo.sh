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

printf '\nwscribe: a catalogue saved to a wide text archive and read back\n'
show "save and load" "$build/examples/archive_roundtrip" "$out/catalogue.txt"
# The file holds each wide character as four native bytes; shown here as UTF-8. Narrow strings
# keep one character per byte, so their UTF-8 bytes show as Latin-1 characters.
printf '\n=== the archive file, %d bytes\n' "$(wc -c <"$out/catalogue.txt")"
if command -v iconv >/dev/null 2>&1; then
  iconv -f UTF-32LE -t UTF-8 "$out/catalogue.txt"
else
  od -c "$out/catalogue.txt" | head -20
fi
exit 0
