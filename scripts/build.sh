#!/usr/bin/env bash
# Installs what is missing, configures once and builds. Extra arguments are
# passed to the build tool (for example a target name).
#   QUAZOR_BUILD_DIR   build folder (default build/)
#   QUAZOR_CMAKE_ARGS  further cmake arguments for the first configure, split on
#                      blanks (for example "-DQUAZOR_SANITIZE=ON -DQUAZOR_BENCH=OFF")
#   QUAZOR_TESTS=ON    builds the tests and benchmarks too, installing what they
#                      need (scripts/test.sh sets it); otherwise only what
#                      building and running need is installed, and a new build
#                      folder leaves the tests and benchmarks out
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUAZOR_BUILD_DIR:-$root/build}"
tests="${QUAZOR_TESTS:-OFF}"
# A read-only checkout (or a build folder of another user) would fail deep in
# cmake: say which folder, and how to build elsewhere, before anything else.
existing="$build"
while [[ ! -e $existing ]]; do existing=$(dirname "$existing"); done
if [[ ! -w $existing || ! -x $existing ]]; then
  where="the build folder $build"
  [[ $existing == "$build" ]] || where+=" (in $existing)"
  echo "quazor build: $(id -un) may not write $where; build into a folder of your own, for" \
    "example: QUAZOR_BUILD_DIR=~/quazor-build scripts/run.sh SCRIPT.QZ4" >&2
  exit 1
fi
if [[ $tests == ON ]]; then
  "$root/scripts/setup-debian.sh" --tests
else
  "$root/scripts/setup-debian.sh"
fi
read -r -a cmake_args <<<"${QUAZOR_CMAKE_ARGS:-}"
# The caller's cmake arguments come last and so win.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DQUAZOR_TESTS=$tests" "-DQUAZOR_BENCH=$tests" "${cmake_args[@]}" >&2
elif [[ $tests == ON ]] && grep -qx 'QUAZOR_TESTS:BOOL=OFF' "$build/CMakeCache.txt"; then
  # A folder that run.sh configured gets its tests when they are asked for.
  cmake -S "$root" -B "$build" -DQUAZOR_TESTS=ON -DQUAZOR_BENCH=ON "${cmake_args[@]}" >&2
fi
cmake --build "$build" -- "$@" >&2
