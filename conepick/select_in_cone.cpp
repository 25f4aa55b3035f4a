// selectInCone: the angle test formed once per call, then the first usable
// path of the table. Every path gives the same bits, and every angle
// decision is the one the math library's acos gives.
#include "select_in_cone.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "cone_scan.h"

namespace {

// Doubles of [-1, 1] in increasing order as consecutive integers: -0 and +0
// share the key 0.
std::int64_t orderKey(double x)
{
    std::int64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
}

double fromOrderKey(std::int64_t key)
{
    const std::uint64_t bits =
        key < 0 ? (static_cast<std::uint64_t>(-key) | 0x8000000000000000ull) : static_cast<std::uint64_t>(key);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Bisection between keys lo < hi where holds(lo) is false and holds(hi)
// true: returns k with holds(k - 1) false and holds(k) true. holds need
// not be monotone; the pair found has the property all the same.
template <class Holds>
std::int64_t firstHolding(std::int64_t lo, std::int64_t hi, Holds holds)
{
    while (hi - lo > 1) {
        const std::int64_t middle = lo + (hi - lo) / 2;
        if (holds(fromOrderKey(middle)))
            hi = middle;
        else
            lo = middle;
    }
    return hi;
}

} // namespace

double conescan::libraryAcos(double x) { return std::acos(x); }

// The band, for an acos f whose error is below one unit in the last place
// (f(c) is a(c) = the exact arc cosine when that is a double, else one of
// the two doubles around it; f need not be monotone). a decreases strictly
// on [-1, 1]. succ and pred are the next double up and down; m = maxAngle.
//   1. f(c) <= m whenever a(c) <= m, since f(c) <= a(c) rounded up.
//   2. f(c) >= succ(m) > m whenever a(c) >= succ(m), since f(c) >= a(c)
//      rounded down.
//   3. pred(f(c)) < a(c) < succ(f(c)) for every c in [-1, 1].
//   4. m NaN, or m < 0: every f(c) >= 0 (a(c) >= 0 rounded down) or NaN,
//      so no cosine passes: low = NaN. Otherwise m >= 0 (-0 included).
//   5. Accepted from x: x = 1 (f(1) = a(1) = 0 <= m), or f(x) < m, which
//      gives a(x) < succ(f(x)) <= m (step 3). Every c in [x, 1] then has
//      a(c) <= a(x) <= m, and f(c) <= m by step 1, whatever f does there.
//   6. Refused up to x: f(x) > succ(m), which gives a(x) > pred(f(x)) >=
//      succ(m) (step 3). Every c in [-1, x] then has a(c) > succ(m), and
//      f(c) > m by step 2.
//   7. If step 5 holds at x = -1, every cosine of [-1, 1] passes: low = -1,
//      and high = -inf leaves no band. Otherwise bisection between -1
//      (step 5 fails) and 1 (step 5 holds) finds a double with step 5
//      whose predecessor high fails it, so f(high) >= m and, by step 3,
//      a(high) > pred(f(high)) >= pred(m).
//   8. If step 6 fails at -1, low = -1 and a(-1) < succ(f(-1)) <=
//      succ(succ(m)). Otherwise, going down from the double after high
//      (where step 6 fails, since step 5 holds there) in steps of 1, 2,
//      4, ... 64 keys to a double where step 6 holds (or to -1), then
//      bisecting, finds a double with step 6 whose successor low fails it:
//      a(low) < succ(f(low)) <= succ(succ(m)).
//   9. So c < low is refused (step 6), high < c <= 1 accepted (step 5),
//      cosines outside [-1, 1] and NaN have a NaN angle and are refused, and
//      the band [low, high] holds only cosines whose exact angle lies in
//      (pred(m), succ(succ(m))): about 3 ulp(m) sin(m) wide in cosine, one
//      or a few doubles except near cosine 0, where doubles crowd. There,
//      and only there, f itself decides.
//  10. -0 and +0 share a key; steps 5 and 6 are about a, which is the same
//      at both, and in the band f is called with the cosine itself.
// The search calls f about 64 times for step 7, and for step 8 a few more,
// or up to about 70 more where the band crosses the crowded doubles near 0.
conescan::AngleTest conescan::angleTest(double maxAngle, AcosFunction acos)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!(maxAngle >= 0.0))
        return {nan, nan, maxAngle, acos};
    const double after = std::nextafter(maxAngle, std::numeric_limits<double>::infinity());
    auto acceptedFrom = [&](double x) { return x == 1.0 || acos(x) < maxAngle; };
    auto notRefusedUpTo = [&](double x) { return !(acos(x) > after); };
    const std::int64_t minusOne = orderKey(-1.0);
    if (acceptedFrom(-1.0))
        return {-1.0, -std::numeric_limits<double>::infinity(), maxAngle, acos};
    const std::int64_t accepted = firstHolding(minusOne, orderKey(1.0), acceptedFrom);
    const double high = fromOrderKey(accepted - 1);
    if (notRefusedUpTo(-1.0))
        return {-1.0, high, maxAngle, acos};
    // The band is mostly a key or two wide: a few steps down from its top
    // find its foot; where doubles crowd (near 0) the bisection does.
    std::int64_t open = accepted; // step 6 fails here
    std::int64_t refused = minusOne;
    for (std::int64_t step = 1; step <= 64 && open - step > minusOne; step *= 2) {
        if (!notRefusedUpTo(fromOrderKey(open - step))) {
            refused = open - step;
            break;
        }
        open -= step;
    }
    return {fromOrderKey(firstHolding(refused, open, notRefusedUpTo)), high, maxAngle, acos};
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
                              const double* nadir, double maxAngle, void* scratch, std::size_t scratchBytes,
                              AcosFunction acos)
{
    if (N <= 0)
        return;
    const AngleTest angle = angleTest(maxAngle, acos);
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

void selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives, ColumnMatrix directions,
                  const double* ideal, const double* nadir, double maxAngle)
{
    conescan::selectInConeOn(conescan::shippedPath(), M, N, picks, objectives, directions, ideal, nadir, maxAngle);
}
