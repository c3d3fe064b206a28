#!/usr/bin/env bash
# Builds the run time (installing what building and running need, not the
# tools of the tests) and runs a script:
#   scripts/run.sh SCRIPT.QZ4 [arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" quazor
exec "${QUAZOR_BUILD_DIR:-$root/build}/quazor" "$@"
