#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cone_paths.h"
#include "cone_scan.h"
#include "reference_kernels.h"
#include "select_in_cone.h"
#include "test_support.h"

namespace {

using testsupport::Inf;
using testsupport::NaN;

// Every table below runs on the shipped kernel as the plug-in calls it, on
// each path of the kernel's table, and on the reference kernel.
struct Variant {
    std::string name;
    const conescan::Path* path;  // nullptr: the kernel as the plug-in calls it, or the reference
    bool reference;
};

// How ctest and failure messages name a variant.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

std::vector<Variant> variants()
{
    std::vector<Variant> all = {{"shipped", nullptr, false}};
    for (std::int32_t p = 0; p < conescan::PATH_COUNT; ++p)
        all.push_back({conescan::PATHS[p]->name, conescan::PATHS[p], false});
    all.push_back({"reference", nullptr, true});
    return all;
}

// The variant under test; set by the fixture.
Variant underTest = {"shipped", nullptr, false};

void kernelUnderTest(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                     ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle)
{
    if (underTest.reference)
        reference::selectInCone(M, N, picks, objectives, directions, ideal, nadir, maxAngle);
    else if (underTest.path)
        selectInConeLending(*underTest.path, M, N, picks, objectives, directions, ideal, nadir, maxAngle);
    else
        selectInCone(M, N, picks, objectives, directions, ideal, nadir, maxAngle);
}

class SelectInCone : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override
    {
        if (GetParam().path && !GetParam().path->usable())
            GTEST_SKIP() << GetParam().name << " is not available on this CPU or build";
        underTest = GetParam();
    }
};

const double PI = 3.141592653589793;

// Runs the kernel on an M x N problem and checks that it wrote exactly N
// entries: the guard entries on either side must survive.
std::vector<std::int32_t> pick(std::int32_t M, std::int32_t N, const std::vector<double>& objectives,
                               const std::vector<double>& directions, const std::vector<double>& ideal,
                               const std::vector<double>& nadir, double maxAngle)
{
    std::vector<std::int32_t> out = testsupport::guardedResult(N);
    kernelUnderTest(M, N, testsupport::entries(out), objectives.data(), directions.data(), ideal.data(), nadir.data(),
                    maxAngle);
    std::ptrdiff_t written = 0;
    EXPECT_TRUE(testsupport::guardsIntact(out, &written)) << "wrote entry " << written << " of " << N;
    return testsupport::unguarded(out);
}

// A two-objective case; empty directions, ideal or nadir stand for the
// defaults (every direction (1, 1), ideal 0, nadir 1).
struct Case {
    const char* why;
    std::vector<double> objectives;
    double maxAngle;
    std::vector<std::int32_t> expected;
    std::vector<double> directions = {};
    std::vector<double> ideal = {};
    std::vector<double> nadir = {};
};

std::vector<std::int32_t> run(const Case& c)
{
    const std::int32_t N = static_cast<std::int32_t>(c.objectives.size() / 2);
    std::vector<double> directions = c.directions;
    if (directions.empty())
        directions.assign(c.objectives.size(), 1.0);
    const std::vector<double> ideal = c.ideal.empty() ? std::vector<double>{0, 0} : c.ideal;
    const std::vector<double> nadir = c.nadir.empty() ? std::vector<double>{1, 1} : c.nadir;
    return pick(2, N, c.objectives, directions, ideal, nadir, c.maxAngle);
}

// The angle the kernel forms for direction (1, 1) and column (0, 1):
// dot 1, nn 1, bb 2, cosine = 1 / (sqrt(1) * sqrt(2)).
const double ANGLE_01 = std::acos(1.0 / (std::sqrt(1.0) * std::sqrt(2.0)));

// Three columns that beat one another in a cycle (see the cycle test).
const std::vector<double> P = {0.6, 0.5}, Q = {0.5, 0.2}, R = {0.45, 0.6};
std::vector<double> join(std::initializer_list<std::vector<double>> columns)
{
    std::vector<double> all;
    for (const auto& c : columns)
        all.insert(all.end(), c.begin(), c.end());
    return all;
}

TEST_P(SelectInCone, TwoObjectiveCases)
{
    const Case cases[] = {
        {"single column inside the cone", {0.5, 0.5}, 0.1, {1}},
        {"single column outside the cone", {1.0, 0.0}, 0.1, {-1}},
        {"a column at the ideal point is never a candidate", {0, 0, 0.5, 0.5}, 3.2, {2, 2}},
        {"a zero direction gets no pick", {0.2, 0.3, 0.5, 0.1}, 3.2, {-1, 1}, {0, 0, 1, 1}},
        {"ideal equal to nadir in one objective", {0.2, 0.3, 0.5, 0.1}, 3.2, {-1, -1}, {}, {0, 0}, {1, 0}},
        {"NaN maxAngle accepts nothing", {0.5, 0.5}, NaN, {-1}},
        {"negative maxAngle accepts nothing", {0.5, 0.5}, -1.0, {-1}},
        {"non-finite objectives are no candidates", {NaN, 0.5, Inf, 0.5, 0.5, 0.5, -Inf, 1}, 3.2, {3, 3, 3, 3}},
        {"cosine exactly 1: angle 0 passes maxAngle 0", {3, 4}, 0.0, {1}, {3, 4}},
        {"cosine 0.9999999999999998, maxAngle 0", {1, 2}, 0.0, {-1}, {1, 2}},
        {"cosine 0.9999999999999998, maxAngle 2.1e-8", {1, 2}, 2.1e-8, {-1}, {1, 2}},
        {"cosine 0.9999999999999998, maxAngle 2.2e-8", {1, 2}, 2.2e-8, {1}, {1, 2}},
        {"cosine just above -1, angle just below pi", {0.5, 0.5}, 4.0, {1}, {-1, -1}},
        {"maxAngle equal to the computed angle passes", {0, 1}, ANGLE_01, {1}},
        {"the double below the computed angle fails", {0, 1}, std::nextafter(ANGLE_01, 0.0), {-1}},
        {"normalised (0.5, 0.5) lies on the line", {2, 3}, 0.01, {1}, {}, {1, 2}, {3, 4}},
        {"raw (2, 3) lies off the line", {2, 3}, 0.01, {-1}},
        {"later columns worse everywhere never replace", {0.2, 0.2, 0.3, 0.3, 0.4, 0.4}, 1.0, {1, 1, 1}},
        {"later columns better everywhere replace", {0.4, 0.4, 0.3, 0.3, 0.2, 0.2}, 1.0, {3, 3, 3}},
        {"an equal column keeps the first", {0.3, 0.2, 0.3, 0.2}, 1.0, {1, 1}},
        {"better in one, equal in the other: by distance", {0.5, 0.5, 0.3, 0.5}, 1.0, {1, 1}},
        {"better in one, equal in the other, nearer", {0.6, 0.2, 0.5, 0.2}, 1.0, {2, 2}},
        {"bit-identical distances keep the first", {0.3, 0.5, 0.5, 0.3}, 1.0, {1, 1}},
        {"bit-identical distances keep the first, swapped", {0.5, 0.3, 0.3, 0.5}, 1.0, {1, 1}},
        {"s - p*p below 0 gives a NaN distance, not 0", {1.5, 1.9, 1.0, 2.0}, 0.5, {1, 1}, {1, 2, 1, 2}},
        {"dominance uses raw values, not normalised ones", {0.5, 0.5, 0.4, 0.45}, 3.2, {2, 2}, {}, {0, 1}, {1, 0}},
        // Found by comparing this kernel with a build that fuses multiply-adds:
        // fused, the two distances differ in the last bit and column 2 wins.
        {"equal distances to the line keep the first column",
         {0.78, 0.18, 0.76, 0.18}, 0.5, {1, 1}, {0.6, 0, 0.6, 0}},
        {"each direction picks its own column",
         {0.1, 0.9, 0.5, 0.5, 0.9, 0.1}, 0.2, {1, 2, 3}, {0, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c), c.expected) << c.why;
}

TEST_P(SelectInCone, ThreeColumnCycleGoesToTheLastColumnInEveryOrder)
{
    // Q beats P in both objectives; R beats Q and P beats R by distance.
    const std::vector<std::vector<double>> orders[] = {
        {P, Q, R}, {P, R, Q}, {Q, P, R}, {Q, R, P}, {R, P, Q}, {R, Q, P},
    };
    for (const auto& order : orders) {
        const Case c{"cycle", join({order[0], order[1], order[2]}), 1.5, {3, 3, 3}};
        EXPECT_EQ(run(c), c.expected) << "order starting (" << order[0][0] << ", " << order[0][1] << ")";
    }
}

TEST_P(SelectInCone, CosineThatRoundsAboveOneIsNoCandidate)
{
    // sqrt(3) * sqrt(3) rounds below 3, so the cosine is 1.0000000000000002.
    const std::vector<double> ones = {1, 1, 1};
    EXPECT_EQ(pick(3, 1, ones, ones, {0, 0, 0}, ones, PI), std::vector<std::int32_t>{-1});
}

TEST_P(SelectInCone, NoObjectivesGivesNoPick)
{
    const std::vector<double> none;
    EXPECT_EQ(pick(0, 3, none, none, none, none, PI), (std::vector<std::int32_t>{-1, -1, -1}));
}

TEST_P(SelectInCone, NoColumnsWritesNothing)
{
    const std::vector<double> values = {0.5, 0.5};
    EXPECT_TRUE(pick(2, 0, values, values, {0, 0}, {1, 1}, 1.0).empty());
    // A negative N must not write even the first entry.
    for (std::int32_t N : {-1, -7}) {
        std::int32_t entry = testsupport::GUARD_VALUE;
        kernelUnderTest(2, N, &entry, values.data(), values.data(), values.data(), values.data(), 1.0);
        EXPECT_EQ(entry, testsupport::GUARD_VALUE) << "N " << N;
    }
}

TEST_P(SelectInCone, ExtraDirectionColumnsAreNotRead)
{
    // Directions beyond the N-th column are poisoned; only N are scanned.
    const std::vector<double> objectives = {0.5, 0.5, 0.2, 0.8};
    const std::vector<double> directions = {1, 1, 1, 4, NaN, NaN};
    EXPECT_EQ(pick(2, 2, objectives, directions, {0, 0}, {1, 1}, 0.3), (std::vector<std::int32_t>{1, 2}));
}

TEST(ConePaths, NamesAreUniqueAndTheShippedPathIsUsable)
{
    EXPECT_TRUE(conescan::shippedPath().usable());
    EXPECT_TRUE(conescan::BASELINE_PATH.usable());
    for (std::int32_t p = 0; p < conescan::PATH_COUNT; ++p) {
        EXPECT_EQ(conescan::pathNamed(conescan::PATHS[p]->name), conescan::PATHS[p]);
#if defined(CONEFRONT_PORTABLE_LANES)
        // The forced build: no unit may have vector lanes.
        EXPECT_STREQ(conescan::PATHS[p]->lanes, "portable") << conescan::PATHS[p]->name;
#endif
    }
    EXPECT_EQ(conescan::pathNamed("none"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kernels, SelectInCone, ::testing::ValuesIn(variants()),
                         [](const ::testing::TestParamInfo<Variant>& test) { return test.param.name; });

} // namespace
