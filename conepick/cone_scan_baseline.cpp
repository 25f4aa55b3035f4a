// The tiled scan built for the baseline instruction set (SSE2 on x86-64,
// NEON on arm64, the portable lanes elsewhere): every CPU can run it.
#include "cone_scan_pipeline.h"

const conescan::Path conescan::BASELINE_PATH = {"baseline", LANES_BUILT, lanesUsable, scanTiles, nullptr};

CONE_LANES_END
