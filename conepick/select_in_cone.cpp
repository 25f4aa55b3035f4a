// selectInCone: the angle test formed once per call, then the first usable
// path of the table. Every path gives the same bits.
#include "select_in_cone.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "cone_scan.h"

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
conescan::AngleTest conescan::angleTest(double maxAngle)
{
    if (!(maxAngle >= std::acos(1.0)))
        return {std::numeric_limits<double>::quiet_NaN()};
    std::int64_t low = orderKey(-1.0);  // invariant: low refused or low = -1
    std::int64_t high = orderKey(1.0);  // invariant: high accepted
    if (maxAngle >= std::acos(-1.0))
        return {-1.0};
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        if (maxAngle >= std::acos(fromOrderKey(middle)))
            high = middle;
        else
            low = middle;
    }
    return {fromOrderKey(high)};
}

const conescan::Path* const conescan::PATHS[] = {&AVX2_PATH, &BASELINE_PATH, &INDEX_PATH, &AUTOMATIC_PATH};
const std::int32_t conescan::PATH_COUNT = sizeof PATHS / sizeof PATHS[0];

const conescan::Path& conescan::shippedPath()
{
    for (std::int32_t p = 0; p < PATH_COUNT; ++p)
        if (PATHS[p]->usable())
            return *PATHS[p];
    return BASELINE_PATH;
}

const conescan::Path* conescan::pathNamed(const char* name)
{
    for (std::int32_t p = 0; p < PATH_COUNT; ++p)
        if (std::strcmp(PATHS[p]->name, name) == 0)
            return PATHS[p];
    return nullptr;
}

void conescan::selectInConeOn(const Path& path, std::int32_t M, std::int32_t N, std::int32_t* picks,
                              ColumnMatrix objectives, ColumnMatrix directions, const double* ideal,
                              const double* nadir, double maxAngle, void* scratch, std::size_t scratchBytes)
{
    if (N <= 0)
        return;
    const AngleTest angle = angleTest(maxAngle);
    // Without objectives every cosine is 0/0, and without a threshold no
    // cosine passes: no direction has a candidate. Answering that directly
    // also keeps a negative M from forming offsets.
    if (M <= 0 || std::isnan(angle.low)) {
        for (std::int32_t i = 0; i < N; ++i)
            picks[i] = NO_COLUMN;
        return;
    }
    path.run({M, N, objectives, directions, ideal, nadir, angle, scratch, scratchBytes}, picks);
}

void selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                  ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle)
{
    conescan::selectInConeOn(conescan::shippedPath(), M, N, picks, objectives, directions, ideal, nadir,
                             maxAngle);
}
