// The angle test decided on the cosine: for every maxAngle, the threshold
// found once per call must accept exactly the cosines whose acos lies within
// maxAngle. Checked on long runs of consecutive doubles around the threshold,
// around the cosine a maxAngle came from, and across -1, 0 and 1.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "cone_exact.h"
#include "cone_scan.h"
#include "test_support.h"

namespace {

using testsupport::Inf;
using testsupport::NaN;

const double PI = 3.141592653589793;
const int RUN = 4096;  // doubles checked on each side of a centre

// Checks accepts() against the definition for the 2 * count + 1 consecutive
// doubles centred on `centre`; returns the number of disagreements.
int disagreements(double maxAngle, conescan::AngleTest t, double centre, int count)
{
    double c = centre;
    for (int s = 0; s < count; ++s)
        c = std::nextafter(c, -Inf);
    int wrong = 0;
    for (int s = 0; s <= 2 * count; ++s, c = std::nextafter(c, Inf)) {
        const bool expected = maxAngle >= std::acos(c);
        if (accepts(c, t) != expected && ++wrong <= 3)
            ADD_FAILURE() << "maxAngle " << maxAngle << ", cosine " << c << ": acos gives "
                          << std::acos(c) << ", threshold " << t.low;
    }
    return wrong;
}

// splitmix64, for reproducible cosines.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Cosines whose angles serve as maxAngle: spread over [-1, 1], and crowded
// where acos is steep (next to 1 and -1) and where it is flat (next to 0).
std::vector<double> sourceCosines()
{
    std::vector<double> cosines;
    for (std::uint64_t i = 0; i < 200; ++i)
        cosines.push_back(static_cast<double>(mix(i) >> 11) * 0x1p-52 - 1.0);
    for (int k = 1; k <= 40; ++k) {
        cosines.push_back(1.0 - k * 0x1p-53);
        cosines.push_back(-1.0 + k * 0x1p-53);
        cosines.push_back(k * 1e-17);
        cosines.push_back(-k * 1e-17);
    }
    cosines.push_back(1.0);
    cosines.push_back(-1.0);
    cosines.push_back(0.0);
    cosines.push_back(1.0 / (std::sqrt(1.0) * std::sqrt(2.0)));
    cosines.push_back(0.9999999999999998);
    return cosines;
}

TEST(ConeThreshold, AcceptsExactlyTheCosinesWithinMaxAngle)
{
    std::vector<double> angles = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  1e-300,
                                  1e-20,
                                  1.4901161193847656e-08,
                                  2.1073424255447017e-08,
                                  2.1e-8,
                                  2.2e-8,
                                  1e-4,
                                  0.1,
                                  0.5,
                                  1.0,
                                  PI / 2,
                                  std::nextafter(PI / 2, 0.0),
                                  std::nextafter(PI / 2, 4.0),
                                  2.0,
                                  3.0,
                                  std::nextafter(PI, 0.0),
                                  PI,
                                  std::nextafter(PI, 4.0),
                                  3.2,
                                  4.0,
                                  Inf};
    int wrong = 0;
    for (double a : angles) {
        const conescan::AngleTest t = conescan::angleTest(a);
        ASSERT_TRUE(t.low >= -1.0 && t.low <= 1.0) << "maxAngle " << a << " gives threshold " << t.low;
        wrong += disagreements(a, t, t.low, RUN);
        wrong += disagreements(a, t, 1.0, 64) + disagreements(a, t, -1.0, 64) + disagreements(a, t, 0.0, 64);
    }
    // maxAngle equal to the angle of some cosine, and the doubles either side.
    for (double c : sourceCosines()) {
        const double angle = std::acos(c);
        for (double a : {angle, std::nextafter(angle, -Inf), std::nextafter(angle, Inf)}) {
            // Below acos(1) = 0 there is no threshold, and the run around c
            // must then refuse everything.
            const conescan::AngleTest t = conescan::angleTest(a);
            ASSERT_TRUE(a < 0.0 ? std::isnan(t.low) : t.low >= -1.0 && t.low <= 1.0) << "maxAngle " << a << ", threshold " << t.low;
            if (!std::isnan(t.low))
                wrong += disagreements(a, t, t.low, RUN);
            wrong += disagreements(a, t, c, RUN);
        }
        // The cosine an angle came from passes at that angle.
        EXPECT_TRUE(accepts(c, conescan::angleTest(angle))) << "cosine " << c;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ConeThreshold, NaNOrNegativeMaxAngleAcceptsNothing)
{
    for (double a : {NaN, -1.0, -std::numeric_limits<double>::denorm_min(), -Inf}) {
        const conescan::AngleTest t = conescan::angleTest(a);
        EXPECT_TRUE(std::isnan(t.low)) << "maxAngle " << a;
        for (double c : {1.0, 0.5, 0.0, -0.0, -1.0, 1.0000000000000002, NaN, Inf, -Inf})
            EXPECT_FALSE(accepts(c, t)) << "maxAngle " << a << ", cosine " << c;
    }
}

TEST(ConeThreshold, CosinesOutsideTheUnitRangeAreRefusedEvenAtPi)
{
    // acos is NaN there, and an ordered comparison with NaN is false.
    for (double a : {PI, 4.0, Inf}) {
        const conescan::AngleTest t = conescan::angleTest(a);
        EXPECT_EQ(t.low, -1.0) << "maxAngle " << a;
        for (double c : {std::nextafter(1.0, 2.0), std::nextafter(-1.0, -2.0), 2.0, -2.0, Inf, -Inf, NaN})
            EXPECT_FALSE(accepts(c, t)) << "maxAngle " << a << ", cosine " << c;
    }
}

} // namespace
