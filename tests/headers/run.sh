#!/usr/bin/env bash
# Compiles every public header alone, included as an ordinary header (-I, as pkg-config users
# include them), under strict warnings made errors; the headers that define a main or replace
# operators when a macro is set are compiled that way too.
# Usage: run.sh INCLUDE-DIR CXX
set -euo pipefail

if [[ $1 == --one ]]; then # --one HEADER [MACRO], with the settings in the environment
  header=$2 macro=${3:-}
  compile() {
    echo "#include <$header>" | "$HEADERS_CXX" -std=c++17 -fsyntax-only -I"$HEADERS_INCLUDE" \
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast \
      -Wnon-virtual-dtor -Werror ${macro:+-D"$macro"} -x c++ -
  }
  # One write per header, so that the reports of parallel compilations do not mix.
  if ! report=$(compile 2>&1); then
    printf -- '--- <%s>%s:\n%s\n' "$header" "${macro:+ with $macro}" "$(grep -m 5 error <<<"$report")"
    exit 1
  fi
  exit 0
fi

export HEADERS_INCLUDE=$1 HEADERS_CXX=$2
{
  (cd "$HEADERS_INCLUDE" && find ormel -name '*.hpp' | sort)
  echo "ormel/test/unit_test.hpp ORMEL_TEST_MAIN"
  echo "ormel/test/prg_exec_monitor.hpp ORMEL_PRG_MON_MAIN"
  echo "ormel/test/mock_object.hpp ORMEL_ITEST_NEW_DELETE"
  for header in "$HEADERS_INCLUDE"/ormel/test/header_only/*.hpp; do
    [[ -e $header ]] || continue
    echo "${header#"$HEADERS_INCLUDE"/} ORMEL_TEST_MAIN"
    echo "${header#"$HEADERS_INCLUDE"/} ORMEL_PRG_MON_MAIN"
  done
} | xargs -P 3 -L 1 "$0" --one
