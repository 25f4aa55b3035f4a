// The index of cone_index.h at each of its constants: the range of squared
// lengths it serves (columns and directions just inside and just outside),
// its search radius (maxAngle at and one double below a computed angle, from
// t near 1 through t near 0 to t = -1), the most objectives it serves, the
// most candidates it holds per direction, and the scratch it is lent. Every
// case runs on the index forced and on the automatic choice, against the
// reference kernel.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cone_index.h"
#include "cone_paths.h"
#include "cone_scan.h"
#include "reference_kernels.h"
#include "select_in_cone.h"
#include "test_support.h"

namespace {

using testsupport::Random;

struct Problem {
    std::int32_t M = 0, N = 0;
    std::vector<double> objectives, directions, ideal, nadir;
    double maxAngle = 0.0;
};

std::vector<std::int32_t> referencePicks(const Problem& p)
{
    std::vector<std::int32_t> picks(static_cast<std::size_t>(p.N));
    reference::selectInCone(p.M, p.N, picks.data(), p.objectives.data(), p.directions.data(), p.ideal.data(),
                            p.nadir.data(), p.maxAngle);
    return picks;
}

std::vector<std::int32_t> picksOn(const conescan::Path& path, const Problem& p)
{
    std::vector<std::int32_t> guarded = testsupport::guardedResult(p.N);
    selectInConeLending(path, p.M, p.N, testsupport::entries(guarded), p.objectives.data(), p.directions.data(),
                        p.ideal.data(), p.nadir.data(), p.maxAngle);
    EXPECT_TRUE(testsupport::guardsIntact(guarded)) << path.name << ": wrote outside the result";
    return testsupport::unguarded(guarded);
}

// The index forced and the automatic choice against the reference; returns
// the reference's picks.
std::vector<std::int32_t> expectSameAsReference(const Problem& p, const std::string& why)
{
    const std::vector<std::int32_t> expected = referencePicks(p);
    for (const conescan::Path* path : {&conescan::INDEX_PATH, &conescan::AUTOMATIC_PATH})
        EXPECT_EQ(picksOn(*path, p), expected)
            << path->name << ", " << why << ", M " << p.M << ", N " << p.N << ", maxAngle " << p.maxAngle;
    return expected;
}

// N columns near the front |x| = 1 (ideal 0, nadir 1), each direction a
// column nudged: many narrow cones with a few candidates each.
Problem nearFront(std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    Random random(seed);
    Problem p;
    p.M = M;
    p.N = N;
    for (std::int32_t j = 0; j < N; ++j) {
        std::vector<double> x(static_cast<std::size_t>(M));
        double length = 0.0;
        for (double& v : x) {
            v = 0.05 + random.unit();
            length += v * v;
        }
        const double scale = (1.0 + 0.02 * random.unit()) / std::sqrt(length);
        for (double& v : x) {
            p.objectives.push_back(v * scale);
            p.directions.push_back(v * scale * (1.0 + 0.01 * random.bell()));
        }
    }
    p.ideal.assign(static_cast<std::size_t>(M), 0.0);
    p.nadir.assign(static_cast<std::size_t>(M), 1.0);
    return p;
}

// The angle the kernels form between column j and direction i.
double angleOf(const Problem& p, std::int32_t j, std::int32_t i)
{
    double dot = 0.0, nn = 0.0, bb = 0.0;
    for (std::int32_t k = 0; k < p.M; ++k) {
        const double n = (p.objectives[static_cast<std::size_t>(j * p.M + k)] - p.ideal[static_cast<std::size_t>(k)])
                         / (p.nadir[static_cast<std::size_t>(k)] - p.ideal[static_cast<std::size_t>(k)]);
        const double b = p.directions[static_cast<std::size_t>(i * p.M + k)];
        dot += b * n;
        nn += n * n;
        bb += b * b;
    }
    return std::acos(dot / (std::sqrt(nn) * std::sqrt(bb)));
}

TEST(ConeIndex, ColumnsAndDirectionsAtTheEdgesOfTheRange)
{
    // Two objectives, 200 columns: filler around (0.2, 1) that no direction
    // (1, 0) accepts, an ordinary candidate (0.5, 0.001), and one special
    // column whose nn lies at or just beyond 2^-400 or 2^400. The special
    // column lies on the line of (1, 0): it wins when it comes last and is
    // better everywhere, or comes first and is nearer; it is lost only if
    // the index misses it.
    const double tiny = 0x1p-200, huge = 0x1p200;
    struct Row {
        const char* why;
        double special;     // its first objective; the second is 0
        bool specialFirst;  // else last
        double direction;   // first component of every direction (1, 0) scaled
        bool picked = true; // whether the reference picks the special column
    };
    const Row rows[] = {
        {"nn = 2^-400: in the tree", tiny, false, 1.0},
        {"nn just below 2^-400: an outlier", std::nextafter(tiny, 0.0), false, 1.0},
        {"nn = 2^400: in the tree", huge, true, 1.0},
        {"nn just above 2^400: an outlier", std::nextafter(huge, INFINITY), true, 1.0},
        {"bb = 2^-400: through the index", tiny, false, tiny},
        {"bb just below 2^-400: every column tested", tiny, false, std::nextafter(tiny, 0.0)},
        {"bb = 2^400: through the index", huge, true, huge},
        {"bb just above 2^400: every column tested", huge, true, std::nextafter(huge, INFINITY)},
        {"bb overflows: |b| is infinite, every cosine 0 or NaN", huge, true, 0x1p600, false},
    };
    for (const Row& row : rows) {
        Problem p;
        p.M = 2;
        p.N = 200;
        Random random(7);
        for (std::int32_t j = 0; j < p.N; ++j) {
            p.objectives.push_back(0.2 + 0.1 * random.unit());
            p.objectives.push_back(1.0 + 0.1 * random.unit());
        }
        const std::int32_t special = row.specialFirst ? 0 : p.N - 1, ordinary = row.specialFirst ? p.N - 1 : 0;
        p.objectives[static_cast<std::size_t>(2 * special)] = row.special;
        p.objectives[static_cast<std::size_t>(2 * special + 1)] = 0.0;
        p.objectives[static_cast<std::size_t>(2 * ordinary)] = 0.5;
        p.objectives[static_cast<std::size_t>(2 * ordinary + 1)] = 0.001;
        for (std::int32_t i = 0; i < p.N; ++i) {
            p.directions.push_back(row.direction);
            p.directions.push_back(0.0);
        }
        p.ideal = {0.0, 0.0};
        p.nadir = {1.0, 1.0};
        p.maxAngle = 0.01;
        const std::vector<std::int32_t> expected = expectSameAsReference(p, row.why);
        EXPECT_EQ(expected[0], row.picked ? special + 1 : NO_COLUMN) << row.why << ": the case tests what it says";
    }
}

TEST(ConeIndex, DirectionsWhoseSquaredLengthIsSubnormal)
{
    // bb far below 2^-400 keeps only a few bits, so b / |b| is far from a
    // unit vector: the index must not search with it. Each direction is its
    // column scaled down; maxAngle at and below the angles so formed.
    for (const double scale : {0x1p-530, 0x1p-535, 0x1p-540}) {
        Problem p = nearFront(2, 300, 17);
        for (std::int32_t i = 0; i < p.N; ++i)
            for (std::int32_t k = 0; k < p.M; ++k)
                p.directions[static_cast<std::size_t>(i * p.M + k)] =
                    p.objectives[static_cast<std::size_t>(i * p.M + k)] * scale;
        for (const std::int32_t i : {3, 50, 211}) {
            p.maxAngle = angleOf(p, i, i);
            expectSameAsReference(p, "subnormal bb, at the angle");
            p.maxAngle = 1e-6;
            expectSameAsReference(p, "subnormal bb, maxAngle 1e-6");
        }
    }
}

TEST(ConeIndex, MaxAngleAtAndOneDoubleBelowComputedAngles)
{
    // Per row a cone width; maxAngle is then set to the angle the kernels
    // form for some column and direction (so that column lies exactly on the
    // cone's edge) or to the double below it. The index's radius must hold
    // every such column at t near 1, near 0 and at -1.
    struct Row {
        const char* why;
        std::int32_t M;
        double around; // the maxAngle near which an edge column is chosen
    };
    const Row rows[] = {
        {"t = 1: maxAngle 0", 2, 0.0},
        {"t near 1", 2, 1e-7},
        {"t near 1", 3, 1e-3},
        {"narrow", 3, 0.02},
        {"narrow, M = 16", 16, 0.05},
        {"t near 0.5", 2, 1.0471975511965976},
        {"t near 0", 3, 1.5707963267948966},
        {"t near 0, M = 16", 16, 1.5707963267948966},
        {"t near -1", 2, 3.14},
        {"t = -1", 3, 3.141592653589793},
    };
    std::uint64_t seed = 100;
    for (const Row& row : rows) {
        Problem p = nearFront(row.M, 600, seed++);
        // Spread the directions so that wide cones have columns on their edges.
        Random random(seed);
        for (double& b : p.directions)
            b = row.around > 0.5 ? random.unit() - 0.3 : b;
        // The computed angle closest to `around` among some pairs.
        double best = row.around == 0.0 ? 0.0 : angleOf(p, 0, 0);
        for (std::int32_t s = 0; s < 4000 && row.around > 0.0; ++s) {
            const double a = angleOf(p, random.index(p.N), random.index(p.N));
            if (std::fabs(a - row.around) < std::fabs(best - row.around))
                best = a;
        }
        if (row.around == 0.0) {
            // A direction equal to its column: cosine exactly 1 for (3, 4)-like
            // pairs is not guaranteed, so copy columns and rely on the
            // reference for which cosines round to 1.
            for (std::int32_t i = 0; i < p.N; i += 3)
                for (std::int32_t k = 0; k < p.M; ++k) {
                    const auto e = static_cast<std::size_t>(i * p.M + k);
                    p.directions[e] = p.objectives[e];
                }
        }
        for (const double maxAngle : {best, std::nextafter(best, -1.0)}) {
            p.maxAngle = maxAngle;
            expectSameAsReference(p, row.why);
        }
    }
}

TEST(ConeIndex, MostObjectivesItServes)
{
    EXPECT_GT(coneindex::bytesFor(coneindex::MAX_ROWS, 1000), 0u);
    EXPECT_EQ(coneindex::bytesFor(coneindex::MAX_ROWS + 1, 1000), 0u) << "beyond the proven margin";
    EXPECT_EQ(coneindex::bytesFor(0, 1000), 0u);
    EXPECT_EQ(coneindex::bytesFor(3, 0), 0u);
    for (std::int32_t M : {coneindex::MAX_ROWS, coneindex::MAX_ROWS + 1}) {
        Problem p = nearFront(M, 300, 5);
        p.maxAngle = angleOf(p, 7, 7);
        expectSameAsReference(p, "at and beyond the index's limit");
    }
}

TEST(ConeIndex, MoreCandidatesThanItHoldsPerDirection)
{
    // Over 4096 candidates per direction: such directions test every column
    // instead, in column order.
    Problem p = nearFront(2, 4500, 9);
    p.maxAngle = 1.2;
    expectSameAsReference(p, "every column a candidate");
}

TEST(ConeIndex, ScratchTooSmallOrMissingScansAndScratchBeyondIsUntouched)
{
    const Problem p = nearFront(3, 700, 11);
    Problem q = p;
    q.maxAngle = 0.03;
    const std::vector<std::int32_t> expected = referencePicks(q);
    const std::size_t bytes = coneindex::bytesFor(q.M, q.N);
    ASSERT_EQ(bytes % sizeof(float), 0u);
    // Scratch holds garbage on entry; the words after bytesFor stay as they were.
    const std::size_t words = bytes / sizeof(float);
    for (const std::size_t given : {bytes, bytes - 1, std::size_t(0)}) {
        std::vector<float> scratch(words + 64, testsupport::NaN);
        for (std::size_t w = 0; w < scratch.size(); w += 3)
            scratch[w] = -1e30f;
        const std::vector<float> before = scratch;
        std::vector<std::int32_t> picks(static_cast<std::size_t>(q.N));
        conescan::selectInConeOn(conescan::INDEX_PATH, q.M, q.N, picks.data(), q.objectives.data(), q.directions.data(),
                                 q.ideal.data(), q.nadir.data(), q.maxAngle, given > 0 ? scratch.data() : nullptr,
                                 given);
        EXPECT_EQ(picks, expected) << "scratch of " << given << " bytes";
        bool beyondUntouched = true;
        for (std::size_t w = words; w < scratch.size(); ++w)
            beyondUntouched &= std::memcmp(&scratch[w], &before[w], sizeof(float)) == 0;
        EXPECT_TRUE(beyondUntouched) << "scratch of " << given << " bytes";
        if (given < bytes) {
            EXPECT_EQ(std::memcmp(scratch.data(), before.data(), words * sizeof(float)), 0)
                << "too little scratch must be left alone";
        }
    }
}

TEST(ConeIndex, AutomaticChoiceTakesTheIndexOnlyWhereItPays)
{
    // Narrow cones over a near front: the index; a half-space: the scan,
    // decided before any scratch is asked for.
    Problem p = nearFront(2, 3000, 13);
    p.maxAngle = 0.002;
    const std::size_t advised = coneScratchAdvised(p.M, p.N, p.objectives.data(), p.directions.data(), p.ideal.data(),
                                                   p.nadir.data(), p.maxAngle);
    ASSERT_EQ(advised, coneindex::bytesFor(p.M, p.N));
    std::vector<float> scratch(advised / sizeof(float) + 1);
    std::vector<std::int32_t> picks(static_cast<std::size_t>(p.N));
    const conescan::Call call{p.M,
                              p.N,
                              p.objectives.data(),
                              p.directions.data(),
                              p.ideal.data(),
                              p.nadir.data(),
                              conescan::angleTest(p.maxAngle),
                              scratch.data(),
                              advised};
    EXPECT_TRUE(coneindex::mightPay(call));
    EXPECT_TRUE(coneindex::select(false, call, picks.data())) << "the estimate must prefer the index here";
    EXPECT_EQ(picks, referencePicks(p));
    p.maxAngle = 1.6;
    EXPECT_EQ(coneScratchAdvised(p.M, p.N, p.objectives.data(), p.directions.data(), p.ideal.data(), p.nadir.data(),
                                 p.maxAngle),
              0u);
    EXPECT_EQ(
        coneScratchAdvised(p.M, 500, p.objectives.data(), p.directions.data(), p.ideal.data(), p.nadir.data(), 0.002),
        0u)
        << "too few columns";
}

} // namespace
