// The cone scan built for AVX2, called only when the CPU has it. The target
// is switched on after the standard headers, so none of their inline code is
// built for AVX2 here, and it is AVX2 without FMA: every product and sum is
// still rounded on its own. No per-file compiler flags are needed, so every
// build route (CMake, the in-host build, the Octave package) builds it alike.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "cone_scan.h"

#if defined(CONEFRONT_HAVE_AVX2_PATH)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif

#define CONE_SCAN_NAME scanAvx2
#define CONE_SCAN_AVX2 1
#include "cone_scan_impl.h"

#if defined(__clang__)
#pragma clang attribute pop
#endif
#endif
