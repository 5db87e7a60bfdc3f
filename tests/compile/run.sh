#!/usr/bin/env bash
# Compiles programs that must not compile and checks what the compiler says about them:
# run.sh CXX INCLUDE-DIR... . Each SOURCE.cpp here lists the lines its errors must hold in
# SOURCE.expect, one fixed string a line.
set -u
cxx=$1
shift
includes=()
for dir in "$@"; do includes+=("-I$(realpath "$dir")"); done
here=$(cd "$(dirname "$0")" && pwd)
failed=0
for source in "$here"/*.cpp; do
  name=$(basename "$source" .cpp)
  if output=$(cd "$here" && "$cxx" -std=c++17 "${includes[@]}" -fsyntax-only "$name.cpp" 2>&1); then
    echo "$name: compiled, but must not"
    failed=1
    continue
  fi
  while IFS= read -r line; do
    if ! grep -qF -- "$line" <<<"$output"; then
      echo "$name: the errors lack: $line"
      failed=1
    fi
  done <"$here/$name.expect"
  if ((failed)); then echo "$output" | head -n 40; fi
done
exit $failed
