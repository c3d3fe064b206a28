#!/usr/bin/env bash
# Installs what is missing, configures once and builds. Extra arguments are
# passed to the build tool (for example a target name).
#   QUAZOR_BUILD_DIR   build folder (default build/)
#   QUAZOR_CMAKE_ARGS  further cmake arguments for the first configure, split on
#                      blanks (for example "-DQUAZOR_SANITIZE=ON -DQUAZOR_BENCH=OFF")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
build="${QUAZOR_BUILD_DIR:-$root/build}"
read -r -a cmake_args <<<"${QUAZOR_CMAKE_ARGS:-}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >&2
fi
cmake --build "$build" -- "$@" >&2
