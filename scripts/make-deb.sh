#!/usr/bin/env bash
# Builds (installing what is missing) and makes the Debian package from the
# install step: build/package/quazor_<version>_<arch>.deb.
# QUAZOR_BUILD_DIR and QUAZOR_CMAKE_ARGS choose the build as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build="${QUAZOR_BUILD_DIR:-$root/build}"
cpack --config "$build/CPackConfig.cmake" -B "$build/package"
ls "$build"/package/*.deb
