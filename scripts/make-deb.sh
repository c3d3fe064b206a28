#!/usr/bin/env bash
# Builds what the Debian packages hold (installing what is missing; not the
# tests and benchmarks) and makes them from the install step:
#   build/package/quazor_<version>_<arch>.deb, quazor-dev_<version>_all.deb
#
#   scripts/make-deb.sh [--version VERSION]
#
# The version is the option's, else the tag on the checked-out commit ("v"
# dropped: v4.0.6 gives 4.0.6), else the project's; the package's history
# carries the commit's date. QUAZOR_BUILD_DIR and QUAZOR_CMAKE_ARGS choose the
# build as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=""
while (($#)); do
  case $1 in
    --version) version=${2:?--version needs a value}; shift 2 ;;
    --version=*) version=${1#--version=}; shift ;;
    *) echo "make-deb.sh: unknown argument: $1 (usage: make-deb.sh [--version VERSION])" >&2; exit 2 ;;
  esac
done
if [[ -z $version ]]; then
  tag=$(git -C "$root" describe --tags --exact-match 2>/dev/null || true)
  version=${tag#v}
fi
if [[ -n $version && ! $version =~ ^[0-9][A-Za-z0-9.+~-]*$ ]]; then
  echo "make-deb.sh: \"$version\" is no Debian version (a digit first, then letters, digits and . + ~ -)" >&2
  exit 2
fi
"$root/scripts/setup-debian.sh" --package
build="${QUAZOR_BUILD_DIR:-$root/build}"
read -r -a cmake_args <<<"${QUAZOR_CMAKE_ARGS:-}"
# A new build folder leaves out the tests and benchmarks, whose tools the
# package needs none of; one that has them keeps them.
[[ -f $build/CMakeCache.txt ]] || cmake_args=(-DQUAZOR_TESTS=OFF -DQUAZOR_BENCH=OFF "${cmake_args[@]}")
date=$(git -C "$root" log -1 --format=%cD 2>/dev/null || true)
# Configured anew each time, so that the history names this commit.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" \
  "-DQUAZOR_PACKAGE_VERSION=${version:-}" ${date:+"-DQUAZOR_PACKAGE_DATE=$date"} >&2
cmake --build "$build" --target quazor_package_parts >&2
rm -f "$build"/package/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >&2
ls "$build"/package/*.deb
