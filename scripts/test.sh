#!/usr/bin/env bash
# Builds everything, the tests and benchmarks included (installing what is
# missing), and runs every test. The x11 tests run under a private Xvfb with a
# window manager.
# QUAZOR_BUILD_DIR and QUAZOR_CMAKE_ARGS choose the build as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QUAZOR_TESTS=ON "$root/scripts/build.sh"
build="${QUAZOR_BUILD_DIR:-$root/build}"
cd "$build"
# Twice as many tests as cores: most of their time is spent waiting on the
# programs they start and on their timers (on two cores, one test per core kept
# them busy half the time; two per core halved the sanitized run).
ctest --output-on-failure -j"$(($(nproc) * 2))" -LE x11
if ctest -N -L x11 | grep -q 'Total Tests: [1-9]'; then
  # A window test that fails is run once more: the window tests race a real
  # window manager, and a loaded machine can still make one of them miss its
  # deadline. A failure shows in the log either way.
  "$root/scripts/with-xvfb.sh" ctest --output-on-failure --repeat until-pass:2 -L x11
fi
