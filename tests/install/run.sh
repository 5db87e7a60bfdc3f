#!/usr/bin/env bash
# Installs the build into a prefix outside the system's library path, moved after installing so
# that nothing depends on where it was put, then builds every end-to-end program from outside the
# tree in each documented way and runs its cases: plain g++ with the -l options the program needs,
# pkg-config, find_package, and the source tree as a CMake subproject (FetchContent). A
# header-only program is built with plain g++ and no -l.
# Usage: run.sh BUILD-DIR TESTS-DIR CXX CMAKE
set -euo pipefail
build=$1 tests=$2 cxx=$3 cmake=$4
source_dir=$(cd "$tests/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
jobs=3

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# "scenario library..." for each ormel_e2e(scenario LIBS ormel::library...) of the tree, and
# "scenario" alone for a header-only one; the first library is the one a consumer names.
mapfile -t consumers < <(sed -n -e 's/^ormel_e2e(\([a-z0-9_]*\) HEADER_ONLY)$/\1/p' \
  -e 's/^ormel_e2e(\([a-z0-9_]*\) LIBS \(.*\))$/\1 \2/p' "$tests/e2e/tests.cmake" |
  sed 's/ormel:://g')

# The pkg-config files leave the language standard to the program.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
for pc in "$prefix"/lib/pkgconfig/*.pc; do
  library=$(basename "$pc" .pc)
  # shellcheck disable=SC2046
  echo 'static_assert(__cplusplus >= 202002L, "the program chose C++20");' |
    "$cxx" -std=c++20 $(pkg-config --cflags "$library") -fsyntax-only -x c++ - ||
    fail "pkg-config --cflags $library overrides the program's -std=c++20"
done

# Each way builds its programs in a directory of its own, under the names the tree gives them
# (an expected output may show the name).
program() { echo "$work/$2/e2e_$1"; } # scenario way
mkdir -p "$work"/{gxx,pc,package,subproject}

# Plain g++ (and pkg-config) builds, a few at a time: scenario way command...
built=()
compile() {
  local out
  out=$(program "$1" "$2")
  shift 2
  if ! "$@" -o "$out" >"$out.log" 2>&1; then
    cat "$out.log"
    return 1
  fi
}
pending=0
for entry in "${consumers[@]}"; do
  read -r scenario libraries <<<"$entry"
  source=$tests/e2e/$scenario/main.cpp
  if [[ -z $libraries ]]; then
    compile "$scenario" gxx "$cxx" -std=c++17 -I"$prefix/include" "$source" &
    built+=("$scenario gxx")
  else
    read -r -a libs <<<"$libraries"
    compile "$scenario" gxx "$cxx" -std=c++17 -I"$prefix/include" "$source" -L"$prefix/lib" \
      "${libs[@]/#/-l}" -Wl,-rpath,"$prefix/lib" &
    # shellcheck disable=SC2046
    compile "$scenario" pc "$cxx" -std=c++20 $(pkg-config --cflags "${libs[0]}") "$source" \
      $(pkg-config --libs "${libs[0]}") -Wl,-rpath,"$prefix/lib" &
    built+=("$scenario gxx" "$scenario pc")
    pending=$((pending + 1))
  fi
  pending=$((pending + 1))
  while ((pending >= jobs)); do
    wait -n || fail "a plain g++ or pkg-config build (above)"
    pending=$((pending - 1))
  done
done
while ((pending > 0)); do
  wait -n || fail "a plain g++ or pkg-config build (above)"
  pending=$((pending - 1))
done

# The same programs in one CMake project, once against the installed package and once with the
# source tree inside it.
cmake_consumers=()
for entry in "${consumers[@]}"; do
  read -r scenario libraries <<<"$entry"
  [[ -n $libraries ]] && cmake_consumers+=("$scenario=${libraries%% *}")
done
consumer_list=$(IFS=';' && echo "${cmake_consumers[*]}")
for way in package subproject; do
  settings=(-DCMAKE_PREFIX_PATH="$prefix")
  [[ $way == subproject ]] && settings=(-DORMEL_SOURCE_DIR="$source_dir")
  if "$cmake" -S "$tests/install/consumer" -B "$work/$way-build" "${settings[@]}" \
    -DCONSUMER_TESTS="$tests" -DCONSUMERS="$consumer_list" \
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$work/$way" >"$work/$way.log" 2>&1 &&
    "$cmake" --build "$work/$way-build" --parallel "$jobs" >>"$work/$way.log" 2>&1; then
    for entry in "${cmake_consumers[@]}"; do
      built+=("${entry%%=*} $way")
    done
  else
    cat "$work/$way.log"
    fail "the CMake consumer ($way)"
  fi
done

for entry in "${built[@]}"; do
  read -r scenario way <<<"$entry"
  [[ -x $(program "$scenario" "$way") ]] || continue
  for case in "$tests/e2e/$scenario/cases"/*/; do
    "$tests/e2e/run_case.sh" "$(program "$scenario" "$way")" "${case%/}" ||
      fail "$scenario ($way) on $(basename "$case")"
  done
done
exit $failed
