// selectInCone: the angle test decided on the cosine against a threshold
// formed once per call, and the scan of cone_scan_impl.h built for the
// baseline instruction set here and, on x86-64, for AVX2 in its own unit,
// chosen at run time. Every path gives the same bits.
#include "select_in_cone.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "cone_scan.h"

#define CONE_SCAN_NAME scanBaseline
#include "cone_scan_impl.h"
#undef CONE_SCAN_NAME

namespace {

// Doubles of [-1, 1] in increasing order as consecutive integers: -0 and +0
// share the key 0, which loses nothing since acos(-0) == acos(+0).
std::int64_t orderKey(double x)
{
    std::int64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
}

double fromOrderKey(std::int64_t key)
{
    const std::uint64_t bits = key < 0 ? (static_cast<std::uint64_t>(-key) | 0x8000000000000000ull)
                                       : static_cast<std::uint64_t>(key);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

} // namespace

// Binary search over the doubles of [-1, 1] with the library's own acos.
// acos does not increase on [-1, 1], so "maxAngle >= acos(c)" is false below
// some double and true from it up to 1: the search finds that double with
// about 63 calls of acos. acos(1) = 0, so any maxAngle >= 0 accepts c = 1.
double conescan::threshold(double maxAngle)
{
    if (!(maxAngle >= std::acos(1.0)))
        return std::numeric_limits<double>::quiet_NaN();
    std::int64_t low = orderKey(-1.0);  // invariant: low refused or low = -1
    std::int64_t high = orderKey(1.0);  // invariant: high accepted
    if (maxAngle >= std::acos(-1.0))
        return -1.0;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        if (maxAngle >= std::acos(fromOrderKey(middle)))
            high = middle;
        else
            low = middle;
    }
    return fromOrderKey(high);
}

bool conescan::available(Path path)
{
    switch (path) {
    case Path::Baseline:
        return true;
    case Path::Avx2:
#if defined(CONEFRONT_HAVE_AVX2_PATH)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

void conescan::selectInConeOn(Path path, std::int32_t M, std::int32_t N, std::int32_t* picks,
                              ColumnMatrix objectives, ColumnMatrix directions, const double* ideal,
                              const double* nadir, double maxAngle)
{
    if (N <= 0)
        return;
    const double t = threshold(maxAngle);
    // Without objectives every cosine is 0/0, and without a threshold no
    // cosine passes: no direction has a candidate. Answering that directly
    // also keeps a negative M from forming offsets.
    if (M <= 0 || std::isnan(t)) {
        for (std::int32_t i = 0; i < N; ++i)
            picks[i] = NO_COLUMN;
        return;
    }
    ScanFunction scan = scanBaseline;
#if defined(CONEFRONT_HAVE_AVX2_PATH)
    if (path == Path::Avx2)
        scan = scanAvx2;
#else
    (void)path;
#endif
    scan(M, N, picks, objectives, directions, ideal, nadir, t);
}

void selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                  ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle)
{
    const conescan::Path path =
        conescan::available(conescan::Path::Avx2) ? conescan::Path::Avx2 : conescan::Path::Baseline;
    conescan::selectInConeOn(path, M, N, picks, objectives, directions, ideal, nadir, maxAngle);
}
