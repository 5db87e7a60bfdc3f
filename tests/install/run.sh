#!/usr/bin/env bash
# Installs the build into a prefix outside the system's library path, moved after installing so
# that nothing depends on where it was put, then builds every end-to-end program from outside the
# tree in each documented way and runs its cases: plain g++ with the -l options the program needs,
# pkg-config, find_package, and the source tree as a CMake subproject (FetchContent). With
# add_subdirectory, the other way to make the tree a subproject, it builds one program for each
# library a program names first, which shows that every target links that way. A header-only
# program (no libraries) is built with plain g++ and no -l.
# Usage: run.sh BUILD-DIR TESTS-DIR CXX CMAKE PROGRAMS-FILE
# PROGRAMS-FILE lists "name scenario libraries definitions" (comma lists, "-" for none): program
# e2e_<name> from the .cpp files of tests/e2e/<scenario>; the first library is the one a
# consumer names.
set -euo pipefail
build=$1 tests=$2 cxx=$3 cmake=$4 programs=$5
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
mapfile -t listed <"$programs"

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
mkdir -p "$work"/{gxx,pc,package,fetchcontent,subdirectory}
built=() # "name scenario way" of every program built

# Plain g++ and pkg-config builds, a few at a time.
compile() { # name scenario way command...
  local out=$work/$3/e2e_$1
  shift 3
  if ! "$@" -o "$out" >"$out.log" 2>&1; then
    cat "$out.log"
    return 1
  fi
}
running=0
start() { # name scenario way command...
  compile "$@" &
  built+=("$1 $2 $3")
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || fail "a plain g++ or pkg-config build (above)"
    running=$((running - 1))
  fi
}
cmake_consumers=() subdirectory_consumers=()
declare -A first_of # library -> whether a program naming it first is in subdirectory_consumers
for entry in "${listed[@]}"; do
  read -r name scenario libraries definitions <<<"$entry"
  sources=("$tests/e2e/$scenario"/*.cpp)
  defines=()
  [[ $definitions != - ]] && for d in ${definitions//,/ }; do defines+=(-D"$d"); done
  if [[ $libraries == - ]]; then
    start "$name" "$scenario" gxx "$cxx" -std=c++17 "${defines[@]}" -I"$prefix/include" "${sources[@]}"
    continue
  fi
  # Our libraries by name; the one other target a program may use is the thread library.
  libs=() others=() flags=()
  for lib in ${libraries//,/ }; do
    case $lib in
    Threads::Threads) others+=("$lib") flags+=(-pthread) ;;
    *::*) fail "$name links $lib, which has no plain form here" && continue 2 ;;
    *) libs+=("$lib") ;;
    esac
  done
  start "$name" "$scenario" gxx "$cxx" -std=c++17 "${defines[@]}" -I"$prefix/include" "${sources[@]}" \
    -L"$prefix/lib" "${libs[@]/#/-l}" "${flags[@]}" -Wl,-rpath,"$prefix/lib"
  # shellcheck disable=SC2046
  start "$name" "$scenario" pc "$cxx" -std=c++20 "${defines[@]}" $(pkg-config --cflags "${libs[0]}") \
    "${sources[@]}" $(pkg-config --libs "${libs[0]}") "${flags[@]}" -Wl,-rpath,"$prefix/lib"
  cmake_consumers+=("$name|$scenario|${libs[0]}|$definitions|$(IFS=, && echo "${others[*]:--}")")
  if [[ -z ${first_of[${libs[0]}]:-} ]]; then
    first_of[${libs[0]}]=1
    subdirectory_consumers+=("${cmake_consumers[-1]}")
  fi
done
while ((running > 0)); do
  wait -n || fail "a plain g++ or pkg-config build (above)"
  running=$((running - 1))
done

# The same programs in one CMake project: against the installed package, with the source tree
# inside it by FetchContent, and (one program a library) by add_subdirectory.
for way in package fetchcontent subdirectory; do
  consumers=("${cmake_consumers[@]}")
  case $way in
  package) settings=(-DCMAKE_PREFIX_PATH="$prefix") ;;
  fetchcontent) settings=(-DORMEL_SOURCE_DIR="$source_dir") ;;
  subdirectory)
    settings=(-DORMEL_SOURCE_DIR="$source_dir" -DORMEL_ADD_SUBDIRECTORY=ON)
    consumers=("${subdirectory_consumers[@]}")
    ;;
  esac
  consumer_list=$(IFS=';' && echo "${consumers[*]}")
  if "$cmake" -S "$tests/install/consumer" -B "$work/$way-build" "${settings[@]}" \
    -DCONSUMER_TESTS="$tests" -DCONSUMERS="$consumer_list" \
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$work/$way" >"$work/$way.log" 2>&1 &&
    "$cmake" --build "$work/$way-build" --parallel "$jobs" >>"$work/$way.log" 2>&1; then
    for entry in "${consumers[@]}"; do
      IFS='|' read -r name scenario _ <<<"$entry"
      built+=("$name $scenario $way")
    done
  else
    cat "$work/$way.log"
    fail "the CMake consumer ($way)"
  fi
done

for entry in "${built[@]}"; do
  read -r name scenario way <<<"$entry"
  program=$work/$way/e2e_$name
  [[ -x $program ]] || continue
  for case in "$tests/e2e/$scenario/cases"/*/; do
    "$tests/e2e/run_case.sh" "$program" "${case%/}" || fail "$name ($way) on $(basename "$case")"
  done
done
exit $failed
