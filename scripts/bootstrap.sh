#!/usr/bin/env bash
# Makes sure the tools the build needs are present: installs them with apt-get when run as root,
# otherwise names the Debian packages to install and fails.
set -euo pipefail

# "probe|package" pairs: a probe is a command name or an absolute file path.
needs=(
  "cmake|cmake"
  "ninja|ninja-build"
  "g++|g++"
  "make|make"
  "gdb|gdb"
  "/usr/include/gtest/gtest.h|libgtest-dev"
  "/usr/include/gmock/gmock.h|libgmock-dev"
  "xmllint|libxml2-utils"
  "/usr/lib/python3/dist-packages/junitparser|python3-junitparser"
  "pkg-config|pkg-config"
  "clang-format-14|clang-format-14"
  "run-clang-tidy-14|clang-tidy-14"
)
for extra in "$@"; do needs+=("$extra"); done

missing=()
for pair in "${needs[@]}"; do
  probe=${pair%%|*}
  package=${pair#*|}
  if [[ $probe == /* ]]; then
    [[ -e $probe ]] || missing+=("$package")
  else
    command -v "$probe" >/dev/null 2>&1 || missing+=("$package")
  fi
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null 2>&1; then
  echo "bootstrap: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "bootstrap: missing packages; install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
