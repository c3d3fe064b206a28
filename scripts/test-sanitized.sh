#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitized/ (QUAZOR_SANITIZE_BUILD_DIR chooses another folder) and runs
# every test there, the same way scripts/test.sh does. The first report of
# either sanitizer ends the process with a failing status, so a test binary or
# a quazor run of the end-to-end tests cannot pass over one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QUAZOR_BUILD_DIR="${QUAZOR_SANITIZE_BUILD_DIR:-$root/build-sanitized}"
export QUAZOR_CMAKE_ARGS="-DQUAZOR_SANITIZE=ON -DQUAZOR_BENCH=OFF"
# Options given by the caller come last and so win.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec "$root/scripts/test.sh"
