#!/usr/bin/env bash
# Smoke run of the benchmarks: they build and run, on small sizes and for a
# moment each; and the peer table runs end to end at a tiny size. No figure
# here is a measurement. The moocore tables run without moocore (ours and the
# lower bound only) unless the build was configured with CONEFRONT_MOOCORE_DIR.
# The selectsurvivors table runs a tenth of its generations for one seed.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian libbenchmark-dev libpagmo-dev python3-deap
. .ci/lib.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONEFRONT_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target conepick_bench conepick_index_table frontmark_bench frontmark_moocore frontmark_paths frontmark_small frontrank_paths frontrank_shapes peer_driver frontrank_fresh optimiser_runs optimiser_fronts octave_plugins
bench/conepick_speedups --build "$build" --quick
"$build/bench/conepick_index_table" --quick
bench/frontmark_speedups --build "$build" --quick
"$build/bench/frontmark_moocore" --quick
"$build/bench/frontmark_paths" --quick >/dev/null
"$build/bench/frontmark_small" --quick >/dev/null
"$build/bench/frontrank_fresh" uniform 2 100 3
"$build/bench/frontrank_paths" uniform,front 4 600 >/dev/null
"$build/bench/frontrank_shapes" chain,two-chains 5 400 >/dev/null
bench/peer_table --build "$build" --quick
# The optimisers' data (a few short pagmo runs), the kernel table and the
# plug-ins in Octave; then every variant of both kernels beside the default.
bench/optimiser_table --build "$build" --quick >/dev/null
"$build/bench/optimiser_fronts" --quick --select none --shapes chain,two-chains,embedded \
  --variant all-frontmark,all-frontrank >/dev/null
# The same calls cold: rounds over every made shape (26 points).
"$build/bench/optimiser_fronts" --quick --cold --select none >/dev/null
bench/python_table --build "$build" --quick
bench/dask_table --build "$build" --quick
bench/selectsurvivors_table --build "$build" --quick --seeds 1 --cpu 0 --methods classic,selectsurvivors >/dev/null
