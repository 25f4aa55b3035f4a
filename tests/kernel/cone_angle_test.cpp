// The angle test decided on the cosine: for every maxAngle and every acos
// substitute (see acos_substitutes.h), accepts() must give exactly
// maxAngle >= acos(c), checked on long runs of consecutive doubles around
// both ends of the band, around the cosine a maxAngle came from, and across
// -1, 0 and 1; and the band must be as narrow as its proof says.
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acos_substitutes.h"
#include "cone_exact.h"
#include "cone_scan.h"
#include "test_support.h"

namespace acossub {

// How ctest and failure messages name a substitute.
void PrintTo(const Substitute& substitute, std::ostream* out) { *out << substitute.name; }

} // namespace acossub

namespace {

using testsupport::Inf;
using testsupport::NaN;

const double PI = 3.141592653589793;
const int RUN = 512; // doubles checked on each side of a centre

struct Tally {
    int wrong = 0;
    int inBand = 0;      // decisions taken in the band
    int nonMonotone = 0; // refused cosines above an accepted one in a run
};

// Checks accepts() against the direct test for the 2 * count + 1
// consecutive doubles centred on `centre`.
void check(const conescan::AngleTest& angle, double centre, int count, Tally& tally)
{
    double c = centre;
    for (int s = 0; s < count; ++s)
        c = std::nextafter(c, -Inf);
    bool acceptedBelow = false;
    for (int s = 0; s <= 2 * count; ++s, c = std::nextafter(c, Inf)) {
        const bool expected = angle.maxAngle >= angle.acos(c);
        const bool inBand = c >= angle.low && c <= angle.high;
        tally.inBand += inBand;
        // The proof holds for a faithful acos: check that this one is, in
        // the band and at a sample of the rest.
        if ((inBand || s % 64 == 0) && c >= -1.0 && c <= 1.0) {
            const double f = angle.acos(c);
            EXPECT_TRUE(acossub::exactAbove(c, std::nextafter(f, -Inf))
                        && acossub::exactBelow(c, std::nextafter(f, Inf)))
                << "acos(" << c << ") = " << f << " is not faithful";
        }
        tally.nonMonotone += acceptedBelow && !expected && c <= 1.0;
        acceptedBelow |= expected;
        if (accepts(c, angle) != expected && ++tally.wrong <= 3)
            ADD_FAILURE() << "maxAngle " << angle.maxAngle << ", cosine " << c << ": acos gives " << angle.acos(c)
                          << ", band [" << angle.low << ", " << angle.high << "]";
    }
}

// The band's proof, step 9: the exact angles of its ends lie within
// (pred(m), succ(succ(m))).
void checkWidth(const conescan::AngleTest& angle)
{
    if (!(angle.low <= angle.high))
        return;
    const double m = angle.maxAngle;
    EXPECT_TRUE(acossub::exactBelow(angle.low, std::nextafter(std::nextafter(m, Inf), Inf))) << "maxAngle " << m;
    EXPECT_TRUE(acossub::exactAbove(angle.high, std::nextafter(m, -Inf))) << "maxAngle " << m;
}

// Cosines whose angles serve as maxAngle: spread over [-1, 1], and crowded
// where acos is steep (next to 1 and -1) and where it is flat (next to 0).
std::vector<double> sourceCosines()
{
    std::vector<double> cosines;
    std::uint64_t z = 0;
    for (int i = 0; i < 120; ++i) {
        z += 0x9e3779b97f4a7c15ull;
        cosines.push_back(static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-52 - 1.0);
    }
    for (int k = 1; k <= 20; ++k) {
        cosines.push_back(1.0 - k * 0x1p-53);
        cosines.push_back(-1.0 + k * 0x1p-53);
        cosines.push_back(k * 1e-17);
        cosines.push_back(-k * 1e-17);
    }
    for (double c : {1.0, -1.0, 0.0, -0.0, 1.0 / (std::sqrt(1.0) * std::sqrt(2.0)), 0.9999999999999998, 0.5})
        cosines.push_back(c);
    return cosines;
}

const std::vector<double> ANGLES = {0.0,
                                    -0.0,
                                    std::numeric_limits<double>::denorm_min(),
                                    1e-300,
                                    1e-20,
                                    1.4901161193847656e-08,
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
                                    std::numeric_limits<double>::max(),
                                    Inf};

class AngleTest : public ::testing::TestWithParam<acossub::Substitute> {};

TEST_P(AngleTest, AcceptsExactlyWhatTheDirectTestAccepts)
{
    const auto acos = GetParam().acos;
    Tally tally;
    auto around = [&](double maxAngle, double centre) {
        const conescan::AngleTest angle = conescan::angleTest(maxAngle, acos);
        ASSERT_TRUE(maxAngle < 0.0 ? std::isnan(angle.low) : angle.low >= -1.0 && angle.low <= 1.0)
            << "maxAngle " << maxAngle << ", low " << angle.low;
        checkWidth(angle);
        if (!std::isnan(angle.low)) {
            check(angle, angle.low, RUN, tally);
            if (angle.high >= -1.0)
                check(angle, angle.high, RUN, tally);
        }
        check(angle, centre, RUN, tally);
    };
    for (double a : ANGLES) {
        around(a, 1.0);
        around(a, -1.0);
        around(a, 0.0);
    }
    // maxAngle equal to the angle this acos gives some cosine, and the
    // doubles either side: the cosine then lies in or next to the band.
    for (double c : sourceCosines()) {
        const double angle = acos(c);
        for (double a : {angle, std::nextafter(angle, -Inf), std::nextafter(angle, Inf)})
            around(a, c);
        EXPECT_TRUE(accepts(c, conescan::angleTest(angle, acos))) << "cosine " << c;
    }
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_GT(tally.inBand, 0);
    // A substitute that is not monotone must show it here, or the table
    // proves nothing about the band.
    if (acos != acossub::library) {
        EXPECT_GT(tally.nonMonotone, 0);
    }
}

TEST_P(AngleTest, NaNOrNegativeMaxAngleAcceptsNothing)
{
    for (double a : {NaN, -1.0, -std::numeric_limits<double>::denorm_min(), -Inf}) {
        const conescan::AngleTest angle = conescan::angleTest(a, GetParam().acos);
        EXPECT_TRUE(std::isnan(angle.low)) << "maxAngle " << a;
        for (double c : {1.0, 0.5, 0.0, -0.0, -1.0, 1.0000000000000002, NaN, Inf, -Inf})
            EXPECT_FALSE(accepts(c, angle)) << "maxAngle " << a << ", cosine " << c;
    }
}

TEST_P(AngleTest, CosinesOutsideTheUnitRangeAreRefusedEvenAtPiAndBeyond)
{
    // acos is NaN there, and an ordered comparison with NaN is false.
    for (double a : {std::nextafter(PI, 4.0), 4.0, Inf}) {
        const conescan::AngleTest angle = conescan::angleTest(a, GetParam().acos);
        EXPECT_EQ(angle.low, -1.0) << "maxAngle " << a;
        // Above every acos(-1) that a faithful library can give, no band.
        if (a >= 4.0) {
            EXPECT_LT(angle.high, -1.0) << "maxAngle " << a;
        }
        for (double c : {std::nextafter(1.0, 2.0), std::nextafter(-1.0, -2.0), 2.0, -2.0, Inf, -Inf, NaN})
            EXPECT_FALSE(accepts(c, angle)) << "maxAngle " << a << ", cosine " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Acos, AngleTest, ::testing::ValuesIn(acossub::SUBSTITUTES),
                         [](const ::testing::TestParamInfo<acossub::Substitute>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
