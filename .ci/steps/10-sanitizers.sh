#!/usr/bin/env bash
# The unit tests (kernels, reference kernels, gateways against the test host,
# results digest) built with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset asan-ubsan, in build-asan/). Any report aborts its test and fails
# the step. The Octave tests are not part of it: a sanitized plug-in cannot
# be loaded into an unsanitized Octave.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
. .ci/lib.sh
cmake --preset asan-ubsan >/dev/null
cmake --build build-asan -j "$jobs"
ctest --preset asan-ubsan -j "$jobs"
# A test that reported but somehow still passed would leave its report here.
if grep -lE 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' \
     build-asan/Testing/Temporary/LastTest*.log 2>/dev/null; then
  echo "FAIL: sanitizer report in the test log"
  exit 1
fi
