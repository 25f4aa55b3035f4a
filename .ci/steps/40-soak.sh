#!/usr/bin/env bash
# Soak in the real host: thousands of calls of each Octave plug-in, about one
# in four refused, every result checked against the rules, and the session's
# resident memory bounded after warm-up (SOAK_CALLS, default 6000: about 30 s).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
calls=${SOAK_CALLS:-6000}
. .ci/lib.sh
cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-soak -j "$jobs" --target octave_plugins >/dev/null
octave-cli --no-gui --norc --quiet --no-history \
  --eval "addpath('build-soak/mex'); addpath('tests/soak'); exit(soak_plugins($calls) > 0)"
