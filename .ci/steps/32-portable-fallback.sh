#!/usr/bin/env bash
# The cone scan in its portable lanes only, as a compiler without GNU vector
# extensions builds it (in build-portable/): the kernel tests, and the
# results digest, which must equal the committed tests/digest.expected.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
. .ci/lib.sh
cmake --preset portable-lanes >/dev/null
cmake --build build-portable -j "$jobs" --target kernel_tests results_digest >/dev/null
ctest --test-dir build-portable -R '^(kernel|results)\.' --output-on-failure -j "$jobs"
