#!/usr/bin/env bash
# 64-bit Windows: the unit tests, the results digest and the plug-ins as
# .mexw64 DLLs, cross-built with MinGW-w64
# (cmake/toolchains/x86_64-w64-mingw32.cmake) against GoogleTest built from
# Debian's sources, and run under Wine: the kernel and gateway tests, the
# gateway tests again through each plug-in loaded with LoadLibrary, the
# loader's own tests (results against the kernels, unload and reload), the
# plug-ins' exports, and the digests, which must equal tests/digest.expected
# and tests/digest_frontrank.expected.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian g++-mingw-w64-x86-64 wine wine64 googletest
. .ci/lib.sh
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
run="sh $PWD/cmake/toolchains/run-under-wine.sh"

# A Wine prefix of this run's own. Its server is kept running for the whole
# step, so that no program pays Wine's start-up (test discovery allows each
# a few seconds only); Wine's services are started once, before any test, with
# their output away from ctest's pipes, which they would otherwise hold open.
export WINEDEBUG=-all
WINEPREFIX="$(mktemp -d)/wine"
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
$run cmd /c exit </dev/null >/dev/null 2>&1  # sets the prefix up
wineserver -w
wineserver -p
$run cmd /c exit </dev/null >/dev/null 2>&1  # starts the services

echo "-- GoogleTest for Windows"
scripts/googletest-for-target "$toolchain" "$PWD/build-mingw" "$jobs"

echo "-- build"
cmake -S . -B build-mingw -DCMAKE_BUILD_TYPE=Release -DCONEFRONT_WARNINGS_AS_ERRORS=ON -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DGTest_DIR="$PWD/build-mingw/googletest-install/lib/cmake/GTest" >/dev/null
cmake --build build-mingw -j "$jobs" >/dev/null

echo "-- tests under Wine"
# A test that fails is run again, up to twice: under load Wine has been seen
# to end a program at start-up with no output at all (once in a full CI run,
# not reproduced in 250 reruns). The tests are deterministic, so a real
# fault fails all three runs.
ctest --test-dir build-mingw --output-on-failure -j "$jobs" --repeat until-pass:3

echo "-- results digest"
status=0
for attempt in 1 2 3; do  # again only when Wine ended it with no output
  rc=0
  out=$($run build-mingw/tests/digest/results_digest.exe) || rc=$?
  [ -n "$out" ] && break
  echo "results_digest.exe printed nothing (attempt $attempt)"
done
[ "$rc" -eq 0 ] || status=1
scripts/check-digests windows <<<"$out" || status=1
exit $status
