#!/usr/bin/env bash
# Differential fuzzing with libFuzzer (preset fuzz, clang, in build-fuzz/):
# each kernel against its reference kernel and each gateway against the test
# host, for a bounded time each (FUZZ_SECONDS, default 60), starting from the
# seeds in fuzz/corpus/. Any failed check, sanitizer report, timeout or
# crash fails the step; the failing input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian clang libclang-rt-14-dev
seconds=${FUZZ_SECONDS:-60}
. .ci/lib.sh

cmake --preset fuzz >/dev/null
# Every kernel's and gateway's target, as fuzz/CMakeLists.txt finds them.
mapfile -t targets <build-fuzz/fuzz/fuzz_targets.txt
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/%/_fuzz}" >/dev/null

mkdir -p build-fuzz/artifacts build-fuzz/logs
run() {
  local target=$1
  mkdir -p "build-fuzz/corpus/$target"
  build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$target-" \
      "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/logs/$target.log" 2>&1
}

# Runs the targets $jobs at a time.
status=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  pids=()
  for target in "${targets[@]:first:jobs}"; do
    run "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
done

for target in "${targets[@]}"; do
  log=build-fuzz/logs/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
  echo "$target: ${runs:-?} executions, ${last:-no coverage line}"
  if grep -qE 'check failed|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
    status=1
    echo "FAIL: $target"
    grep -E -A6 'check failed|ERROR: |runtime error:' "$log" | head -40
  fi
done
exit $status
