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
    const conescan::Path* path; // nullptr: the kernel as the plug-in calls it, or the reference
    bool reference;
};

// How ctest and failure messages name a variant.
void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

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
        {"equal distances to the line keep the first column", {0.78, 0.18, 0.76, 0.18}, 0.5, {1, 1}, {0.6, 0, 0.6, 0}},
        {"each direction picks its own column", {0.1, 0.9, 0.5, 0.5, 0.9, 0.1}, 0.2, {1, 2, 3}, {0, 1, 1, 1, 1, 0}},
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

// A boundary case of the scan's shortcuts: columns at or one double beyond
// one of their constants. With pickFirst, column 0 is the pick of a first
// block (16 copies of it), so the rest meet the shortcuts that need a pick;
// otherwise 16 NaN columns (no candidates) come first. Direction i is
// directions[i % size]; ideal 0, nadir 1. Every variant must give the
// reference's result, and the reference must pick something.
struct Boundary {
    const char* why;
    std::vector<std::vector<double>> columns;
    std::vector<std::vector<double>> directions;
    double maxAngle;
    bool pickFirst = true;
};

void checkBoundary(const Boundary& row)
{
    const auto M = static_cast<std::int32_t>(row.columns[0].size());
    std::vector<double> objectives;
    for (std::int32_t c = 0; c < 16; ++c)
        objectives.insert(objectives.end(), row.columns[0].begin(), row.columns[0].end());
    if (!row.pickFirst)
        objectives.assign(objectives.size(), NaN);
    for (std::size_t c = row.pickFirst ? 1 : 0; c < row.columns.size(); ++c)
        objectives.insert(objectives.end(), row.columns[c].begin(), row.columns[c].end());
    const auto N = static_cast<std::int32_t>(objectives.size() / static_cast<std::size_t>(M));
    std::vector<double> directions;
    for (std::int32_t i = 0; i < N; ++i) {
        const std::vector<double>& b = row.directions[static_cast<std::size_t>(i) % row.directions.size()];
        directions.insert(directions.end(), b.begin(), b.end());
    }
    const std::vector<double> ideal(static_cast<std::size_t>(M), 0.0), nadir(static_cast<std::size_t>(M), 1.0);
    std::vector<std::int32_t> expected(static_cast<std::size_t>(N));
    reference::selectInCone(M, N, expected.data(), objectives.data(), directions.data(), ideal.data(), nadir.data(),
                            row.maxAngle);
    EXPECT_EQ(pick(M, N, objectives, directions, ideal, nadir, row.maxAngle), expected) << row.why;
    bool picked = false;
    for (std::int32_t v : expected)
        picked |= v != NO_COLUMN;
    EXPECT_TRUE(picked) << row.why << ": the case must select something";
}

double below(double x) { return std::nextafter(x, -Inf); }
double above(double x) { return std::nextafter(x, Inf); }

// M values from a small fixed generator, scaled into [low, low + 1).
std::vector<double> spread(std::int32_t M, std::uint32_t seed, double low)
{
    std::vector<double> v;
    for (std::int32_t k = 0; k < M; ++k) {
        seed = seed * 1664525u + 1013904223u;
        v.push_back(low + static_cast<double>(seed >> 8) * 0x1p-24);
    }
    return v;
}

// Each column of `columns` minus d in every row, and in every row but row r.
std::vector<std::vector<double>> nudged(std::vector<double> base, std::int32_t r, double d)
{
    std::vector<double> all = base, some = base;
    for (std::size_t k = 0; k < base.size(); ++k) {
        all[k] -= d;
        if (static_cast<std::int32_t>(k) != r)
            some[k] -= d;
    }
    return {base, some, all};
}

TEST_P(SelectInCone, BoundariesOfTheShortcuts)
{
    const double t100 = 0x1p-100, T100 = 0x1p100;
    std::vector<Boundary> rows = {
        // Range guards: nn in [2^-200, 2^200], ||b|| in [2^-200, 2^200].
        {"nn at 2^-200, and one double either side",
         {{t100, 0}, {below(t100), 0}, {above(t100), 0}, {t100, below(t100) * 0.5}, {0.75 * t100, 0.5 * t100}},
         {{1, 0.25}, {1, 0}},
         1.0},
        {"nn at 2^200, and one double either side",
         {{T100, 0}, {below(T100), 0}, {above(T100), 0}, {T100, 0.5 * T100}, {0.75 * T100, 0.25 * T100}},
         {{1, 0.25}, {1, 0}},
         1.0},
        {"||b|| at 2^-200 and 2^200, and one double beyond",
         {{0.5, 0.1}, {0.4, 0.1}, {0.45, 0.05}, {0.6, 0.0}, {0.3, 0.2}},
         {{0x1p-200, 0}, {below(0x1p-200), 0}, {0x1p200, 0}, {above(0x1p200), 0}},
         0.5},
        // The cone bound before a pick: sqrt(nn) ||b|| at 2^-500 and 2^500.
        {"sqrt(nn) ||b|| at 2^-500 and 2^500",
         {{0x1p-300, 0x1p-302}, {below(0x1p-300), 0}, {0x1p300, 0x1p298}, {above(0x1p300), 0}, {1, 2}},
         {{0x1p-200, 0}, {0x1p200, 0}, {1, 0}},
         0.3,
         false},
        // Thresholds near cosine 0, where the band holds many doubles and the
        // cone bound switches off (threshold below 2^-500).
        {"cosines next to 0 at maxAngle pi/2",
         {{1, 0},
          {1, 0x1p-500},
          {1, -0x1p-500},
          {1, 6.123233995736766e-17},
          {1, -6.123233995736766e-17},
          {1, 1.2e-16},
          {1, -1.2e-16},
          {1, 2.5e-16},
          {1, -2.5e-16}},
         {{0, 1}},
         PI / 2,
         false},
        {"cosines next to 0 at the double above pi/2",
         {{1, 0}, {1, -1.2e-16}, {1, -2.5e-16}, {1, -3.5e-16}, {1, 0x1p-500}},
         {{0, 1}},
         above(PI / 2),
         false},
        {"cosines next to 0 at the double below pi/2",
         {{1, 2.5e-16}, {1, 1.2e-16}, {1, 3.5e-16}, {1, 4.5e-16}},
         {{0, 1}},
         below(PI / 2),
         false},
        // Float keys: values that differ as doubles but round to one float.
        // A candidate better everywhere whose keys tie the pick's and whose
        // q exceeds the pick's by more than the nearer test's margin: only
        // the keys' ties keep it from being settled. Rows 0 and 1 lie 0.45
        // of a float unit either side of the floats 3 and -3.9921875.
        {"better everywhere, keys tied, farther from the line",
         {{3 + 0.45 * 0x1p-22, -3.9921875 + 0.45 * 0x1p-22}, {3 - 0.45 * 0x1p-22, -3.9921875 - 0.45 * 0x1p-22}},
         {{1, 0}},
         1.2},
        {"better everywhere by less than a float's precision",
         {{0.3, 0.3, 0.3}, {below(0.3), below(0.3), 0.3}, {below(0.3), below(0.3), below(0.3)}, {0.3, 0.3, 0.3}},
         {{1, 1, 1}},
         0.5},
        // Rows 0 to 7 have keys, row 8 has none.
        {"nine rows: key ties in rows 0 to 7, row 8 decides",
         nudged(spread(9, 7, 1.0), 8, 0x1p-40),
         {spread(9, 7, 1.0)},
         0.5},
        {"eight rows: key ties, row 7 decides", nudged(spread(8, 3, 1.0), 7, 0x1p-40), {spread(8, 3, 1.0)}, 0.5},
    };
    // The cone bound before a pick, which passes over a block only when it
    // refuses all 16 lanes: a block of copies of a column whose angle is
    // maxAngle. From the third on, fl(cosine * r) > dot: without the bound's
    // margin they would be refused.
    for (const std::vector<double>& x : std::vector<std::vector<double>>{
             {0, 1}, {1, 2}, {0.79, 3.18}, {0.18, 3.34}, {6.91, 0.99}, {3.26, 0.41}, {7.4, 0.33}, {0.66, 6.99}}) {
        const double cosine = (x[0] + x[1]) / (std::sqrt(x[0] * x[0] + x[1] * x[1]) * std::sqrt(2.0));
        rows.push_back({"a block of columns exactly at maxAngle",
                        std::vector<std::vector<double>>(16, x),
                        {{1, 1}},
                        std::acos(cosine),
                        false});
    }
    // The nearer test: a candidate better in one objective whose q lies
    // within the test's margin (2^-24 relative) of the pick's, each alone
    // against the pick so that its outcome is the result.
    for (double d : {0x1p-52, 0x1p-50, 0x1p-45, 0x1p-40, 0x1p-30, 0x1p-26, 0x1p-22}) {
        rows.push_back({"nearer than the pick by a hair", {{0.6, 0.4}, {0.4 + d, 0.6 - d}}, {{1, 1}}, 1.0});
        rows.push_back({"farther than the pick by a hair", {{0.6, 0.4}, {0.4 - d, 0.6 + d}}, {{1, 1}}, 1.0});
    }
    // The tile's row limit: 128 rows take the tiled scan, 129 the one-column scan.
    for (std::int32_t M : {127, 128, 129}) {
        const std::vector<double> base = spread(M, static_cast<std::uint32_t>(M), 0.5);
        std::vector<std::vector<double>> columns = nudged(base, M - 1, 0x1p-30);
        columns.push_back(spread(M, 11, 0.5));
        columns.push_back(spread(M, 12, 0.4));
        rows.push_back({M == 129   ? "129 rows"
                        : M == 128 ? "128 rows"
                                   : "127 rows",
                        columns,
                        {base, spread(M, 5, 0.5)},
                        0.4});
    }
    for (const Boundary& row : rows)
        checkBoundary(row);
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
