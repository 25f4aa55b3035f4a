#!/usr/bin/env bash
# The same results from other compilers and CPUs: the kernel and gateway
# tests built with clang, and cross-built for arm64 (where every core fuses
# multiply-adds) and run under qemu-user, both with warnings as errors; the
# results digests of the g++, clang and arm64 builds must equal the committed
# tests/digest.expected and tests/digest_frontrank.expected.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian clang g++-aarch64-linux-gnu qemu-user googletest
. .ci/lib.sh
unit_test_names='^(kernel|gateway)\.'  # the digest is checked below

echo "-- g++"
cmake -S . -B build-gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-gcc -j "$jobs" --target results_digest >/dev/null

echo "-- clang"
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DCONEFRONT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-clang -j "$jobs" --target unit_tests >/dev/null
ctest --test-dir build-clang -R "$unit_test_names" --output-on-failure -j "$jobs"

echo "-- arm64 (qemu-user)"
scripts/googletest-for-target "$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" "$PWD/build-arm64" "$jobs"
cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=Release -DCONEFRONT_WARNINGS_AS_ERRORS=ON \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" \
      -DGTest_DIR="$PWD/build-arm64/googletest-install/lib/cmake/GTest" >/dev/null
cmake --build build-arm64 -j "$jobs" --target unit_tests >/dev/null
ctest --test-dir build-arm64 -R "$unit_test_names" --output-on-failure -j "$jobs"

echo "-- results digest"
status=0
for build in gcc clang arm64; do
  program=build-$build/tests/digest/results_digest
  [ "$build" = arm64 ] && program="qemu-aarch64 -L /usr/aarch64-linux-gnu $program"
  # Prints the shipped and the reference digests; fails when they differ.
  out=$($program) || status=1
  scripts/check-digests "$build" <<<"$out" || status=1
done
exit $status
