// selectInCone against the straightforward reference kernel, over a
// generated corpus: every result vector must be identical.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acos_substitutes.h"
#include "cone_paths.h"
#include "cone_scan.h"
#include "corpus.h"
#include "reference_kernels.h"
#include "select_in_cone.h"
#include "test_support.h"

namespace {

using testsupport::Random;

const std::uint64_t PROBLEMS = 4000;

// Runs the shipped kernel and every usable path on p and compares each with
// the reference. With a substitute acos, both sides decide angles with it
// (and the shipped kernel, which has no seam, is left out). Returns the
// number of directions that got a pick.
std::uint64_t compareCone(const corpus::ConeProblem& p, const std::string& what, double (*acos)(double) = nullptr)
{
    std::vector<std::int32_t> expected(p.N, -7);
    if (acos)
        reference::selectInConeWith(acos, p.M, p.N, expected.data(), p.objectives.data(), p.directions.data(),
                                    p.ideal.data(), p.nadir.data(), p.maxAngle);
    else
        reference::selectInCone(p.M, p.N, expected.data(), p.objectives.data(), p.directions.data(), p.ideal.data(),
                                p.nadir.data(), p.maxAngle);
    // The kernel as the plug-in calls it (path -1), then each path of the table.
    for (std::int32_t path = acos ? 0 : -1; path < conescan::PATH_COUNT; ++path) {
        if (path >= 0 && !conescan::PATHS[path]->usable())
            continue;
        std::vector<std::int32_t> guarded = testsupport::guardedResult(p.N);
        if (path < 0)
            selectInCone(p.M, p.N, testsupport::entries(guarded), p.objectives.data(), p.directions.data(),
                         p.ideal.data(), p.nadir.data(), p.maxAngle);
        else
            selectInConeLending(*conescan::PATHS[path], p.M, p.N, testsupport::entries(guarded), p.objectives.data(),
                                p.directions.data(), p.ideal.data(), p.nadir.data(), p.maxAngle,
                                acos ? acos : conescan::libraryAcos);
        EXPECT_TRUE(testsupport::guardsIntact(guarded)) << what << ": wrote outside the result";
        const std::vector<std::int32_t> shipped = testsupport::unguarded(guarded);
        EXPECT_EQ(shipped, expected) << (path < 0 ? "shipped" : conescan::PATHS[path]->name) << ", " << what << ", M "
                                     << p.M << ", N " << p.N << ", maxAngle " << p.maxAngle;
        if (shipped != expected)
            return 0;
    }
    std::uint64_t picked = 0;
    for (std::int32_t v : expected)
        picked += v != NO_COLUMN;
    return picked;
}

TEST(SelectInConeDifferential, MatchesTheReference)
{
    std::uint64_t picked = 0;
    for (std::uint64_t seed = 0; seed < PROBLEMS; ++seed) {
        const corpus::ConeProblem p = corpus::coneProblem(seed);
        picked += compareCone(p, "seed " + std::to_string(seed));
        if (HasFailure())
            return;
    }
    // The corpus must exercise selection, not only empty cones.
    EXPECT_GT(picked, PROBLEMS);
}

// Each row of a corpus problem repeated `copies` times: the same geometry
// with many objectives, beyond what one tile of columns holds (128 rows).
corpus::ConeProblem widened(const corpus::ConeProblem& p, std::int32_t copies)
{
    corpus::ConeProblem w;
    w.M = p.M * copies;
    w.N = p.N;
    for (std::int32_t j = 0; j < p.N; ++j)
        for (std::int32_t c = 0; c < copies; ++c)
            for (std::int32_t k = 0; k < p.M; ++k) {
                w.objectives.push_back(p.objectives[static_cast<std::size_t>(j) * p.M + k]);
                w.directions.push_back(p.directions[static_cast<std::size_t>(j) * p.M + k]);
            }
    for (std::int32_t c = 0; c < copies; ++c) {
        w.ideal.insert(w.ideal.end(), p.ideal.begin(), p.ideal.end());
        w.nadir.insert(w.nadir.end(), p.nadir.begin(), p.nadir.end());
    }
    w.maxAngle = p.maxAngle;
    return w;
}

TEST(SelectInConeDifferential, MatchesTheReferenceWithManyObjectives)
{
    std::uint64_t picked = 0;
    std::uint64_t problems = 0;
    for (std::uint64_t seed = 0; problems < 300; ++seed) {
        const corpus::ConeProblem p = corpus::coneProblem(seed);
        if (p.M == 0 || p.N == 0 || p.N > 160)
            continue;
        ++problems;
        // 100 to 260 rows: both sides of the 128-row limit of a tile.
        const std::int32_t copies = (100 + static_cast<std::int32_t>(seed % 161)) / p.M + 1;
        corpus::ConeProblem w = widened(p, copies);
        if (seed % 2 == 0) {
            // Exactly at, or one double below, an angle the kernels form.
            const double angle = corpus::coneAngle(w, static_cast<std::int32_t>(seed % w.N),
                                                   static_cast<std::int32_t>((seed / 2) % w.N));
            w.maxAngle = seed % 4 == 0 ? angle : std::nextafter(angle, -1.0);
        }
        picked += compareCone(w, "widened seed " + std::to_string(seed));
        if (HasFailure())
            return;
    }
    EXPECT_GT(picked, problems);
}

TEST(SelectInConeDifferential, DecidesWithASubstitutedAcosOnEveryPath)
{
    // maxAngle at, or one double either side of, the angle the substitute
    // gives some column and direction: that cosine lies in or next to the
    // band, where the substitute itself must decide. Every third problem
    // is widened beyond 128 rows, onto the one-column scan.
    for (const acossub::Substitute& substitute : acossub::SUBSTITUTES) {
        std::uint64_t picked = 0, problems = 0;
        for (std::uint64_t seed = 0; problems < 300; ++seed) {
            corpus::ConeProblem p = corpus::coneProblem(seed);
            if (p.M == 0 || p.N == 0 || p.N > 200)
                continue;
            ++problems;
            if (seed % 3 == 0)
                p = widened(p, 129 / p.M + 1);
            const auto j = static_cast<std::int32_t>(seed % static_cast<std::uint64_t>(p.N));
            const auto i = static_cast<std::int32_t>((seed / 7) % static_cast<std::uint64_t>(p.N));
            const double angle = substitute.acos(corpus::coneCosine(p, j, i));
            const double shifted[] = {angle, std::nextafter(angle, -1.0), std::nextafter(angle, 4.0)};
            p.maxAngle = shifted[(seed / 3) % 3];
            picked += compareCone(p, std::string(substitute.name) + ", seed " + std::to_string(seed), substitute.acos);
            if (HasFailure())
                return;
        }
        EXPECT_GT(picked, problems) << substitute.name;
    }
}

TEST(SelectInConeDifferential, MatchesTheReferenceOnUniformPopulations)
{
    // The benchmark's kind of input: objectives uniform in [0, 1], positive
    // directions, ideal 0, nadir 1; long scans in which picks change often.
    Random random(4);
    for (std::int32_t M : {2, 3, 10})
        for (double maxAngle : {0.1, 0.5, 3.141592653589793}) {
            corpus::ConeProblem p;
            p.M = M;
            // Cones of 0.1 rad hold few columns in ten dimensions: more columns there.
            p.N = M == 10 ? 2000 : 700;
            for (std::int32_t e = 0; e < M * p.N; ++e) {
                p.objectives.push_back(random.unit());
                p.directions.push_back(1.0 - random.unit());
            }
            p.ideal.assign(M, 0.0);
            p.nadir.assign(M, 1.0);
            p.maxAngle = maxAngle;
            const std::uint64_t picked = compareCone(p, "uniform");
            EXPECT_GT(picked, 0u) << "M " << M << ", maxAngle " << maxAngle;
        }
}

} // namespace
