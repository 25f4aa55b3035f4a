#!/usr/bin/env bash
# Both kernels on matrices whose last column starts beyond element offset
# 2^31 - 1, backed by zero pages (about 20 s; in build-large/).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
. .ci/lib.sh
cmake -S . -B build-large -DCMAKE_BUILD_TYPE=Release -DCONEFRONT_LARGE_TESTS=ON >/dev/null
cmake --build build-large -j "$jobs" --target large_offsets_tests >/dev/null
ctest --test-dir build-large -L large --output-on-failure -V
