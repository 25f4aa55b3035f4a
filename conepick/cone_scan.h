// Internals of selectInCone shared by its translation units and its tests:
// the angle threshold and the scan, built once per instruction set.
#ifndef CONEFRONT_CONE_SCAN_H
#define CONEFRONT_CONE_SCAN_H

#include <cstdint>

#include "column_matrix.h"

// On x86-64 with GCC or Clang a second build of the scan uses AVX2, chosen at
// run time when the CPU has it.
#if defined(__x86_64__) && defined(__GNUC__)
#define CONEFRONT_HAVE_AVX2_PATH 1
#endif

namespace conescan {

// The smallest double t in [-1, 1] with maxAngle >= acos(t), or NaN when no
// cosine passes (maxAngle NaN or below acos(1) = 0). Because the library's
// acos does not increase on [-1, 1], the cosines it accepts there form the
// run [t, 1]; every cosine outside [-1, 1] (and NaN) has a NaN angle and is
// refused. So for every double c, accepts(c, t) == (maxAngle >= acos(c)).
double threshold(double maxAngle);

// The angle test decided on the cosine: ordered comparisons, so a NaN
// cosine or a NaN threshold gives false. Internal linkage on purpose: each
// instruction-set variant gets its own copy.
static inline bool accepts(double cosine, double threshold)
{
    return (cosine >= threshold) & (cosine <= 1.0);
}

// The kernel proper, for N >= 1, M >= 1 and a threshold from threshold()
// that is not NaN; writes picks[0 .. N-1] exactly as selectInCone does.
using ScanFunction = void (*)(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                              ColumnMatrix directions, const double* ideal, const double* nadir,
                              double threshold);

void scanBaseline(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                  ColumnMatrix directions, const double* ideal, const double* nadir, double threshold);
#if defined(CONEFRONT_HAVE_AVX2_PATH)
void scanAvx2(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
              ColumnMatrix directions, const double* ideal, const double* nadir, double threshold);
#endif

// The instruction-set variants, for tests and benchmarks. The baseline
// (SSE2 on x86-64, NEON on arm64) is always available.
enum class Path { Baseline, Avx2 };

// True when this build has the path and this CPU can run it.
bool available(Path path);

// selectInCone on the given path, which must be available.
void selectInConeOn(Path path, std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                    ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle);

} // namespace conescan

#endif
