// The tiled scan built for AVX2, run only where the CPU has it; where the
// build cannot make AVX2 code, the path reports itself unusable.
#define CONE_LANES_AVX2 1
#include "cone_scan_pipeline.h"

const conescan::Path conescan::AVX2_PATH = {"avx2", LANES_BUILT, lanesUsable, scanTiles, nullptr};

CONE_LANES_END
