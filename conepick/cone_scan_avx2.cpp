// The cone scan built for AVX2 (without FMA: every product and sum is
// rounded on its own, as in the baseline). Called only when the CPU has AVX2.
#define CONE_SCAN_NAME scanAvx2
#include "cone_scan_impl.h"
