#!/usr/bin/env bash
# Installs the build into a fresh prefix, builds end-to-end programs against it from outside the
# tree (plain g++, pkg-config when present, and find_package), and runs their cases.
# Usage: run.sh BUILD-DIR TESTS-DIR CXX CMAKE
set -euo pipefail
build=$1 tests=$2 cxx=$3 cmake=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
run_cases() { # program scenario
  for case in "$tests/e2e/$2/cases"/*/; do
    if ! "$tests/e2e/run_case.sh" "$1" "${case%/}"; then
      echo "FAILED: $1 on $(basename "$case")"
      failed=1
    fi
  done
}

# scenario library [libraries it also needs, comma-separated] [definition]: the programs built
# against the installed package
consumers=("prg_exec_monitor runwatch"
  "test_runner probelib"
  "check_tools probelib"
  "own_main probelib"
  "text_archive wscribe scribe"
  "xml_archive wscribe scribe"
  "text_archive nscribe wscribe,scribe -DORMEL_E2E_NARROW"
  "xml_archive nscribe wscribe,scribe -DORMEL_E2E_NARROW"
  "exception_safety probelib"
  "signals probelib")
for entry in "${consumers[@]}"; do
  read -r scenario library needs define <<<"$entry"
  source=$tests/e2e/$scenario/main.cpp
  name=$scenario-$library
  needed=()
  for lib in ${needs//,/ }; do needed+=(-l"$lib"); done

  "$cxx" -std=c++17 ${define:+"$define"} -I"$prefix/include" "$source" -o "$work/$name-gxx" \
    -L"$prefix/lib" -l"$library" "${needed[@]}" -Wl,-rpath,"$prefix/lib"
  run_cases "$work/$name-gxx" "$scenario"

  if command -v pkg-config >/dev/null 2>&1; then
    export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
    # shellcheck disable=SC2046
    "$cxx" ${define:+"$define"} $(pkg-config --cflags "$library") "$source" -o "$work/$name-pc" \
      $(pkg-config --libs "$library") -Wl,-rpath,"$prefix/lib"
    run_cases "$work/$name-pc" "$scenario"
  fi

  "$cmake" -S "$tests/install/consumer" -B "$work/$name-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCONSUMER_SOURCE="$source" -DCONSUMER_LIBRARY="$library" \
    -DCONSUMER_DEFINITIONS="${define#-D}" >/dev/null
  "$cmake" --build "$work/$name-cmake" >/dev/null
  run_cases "$work/$name-cmake/consumer" "$scenario"
done
exit $failed
