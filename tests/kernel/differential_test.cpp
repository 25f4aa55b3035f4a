// The shipped kernels against the straightforward reference kernels, over a
// generated corpus: every result vector must be identical.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.h"
#include "mark_first_front.h"
#include "reference_kernels.h"
#include "select_in_cone.h"

namespace {

// Draws one problem per seed from 0 to 3999, runs the shipped and the reference kernel on it and
// compares the results. Each test also totals an outcome over the reference results, so agreement
// on trivial problems alone cannot pass. The first mismatch ends its test, and the message names
// the seed that generates the problem.
const std::uint64_t PROBLEMS = 4000;

TEST(Differential, SelectInConeMatchesTheReference)
{
    std::uint64_t picked = 0;
    for (std::uint64_t seed = 0; seed < PROBLEMS; ++seed) {
        const corpus::ConeProblem p = corpus::coneProblem(seed);
        // The shared filler -7 exposes an entry that only one kernel leaves unwritten; one that
        // both skip would compare equal.
        std::vector<std::int32_t> shipped(p.N, -7), expected(p.N, -7);
        selectInCone(p.M, p.N, shipped.data(), p.objectives.data(), p.directions.data(), p.ideal.data(),
                     p.nadir.data(), p.maxAngle);
        reference::selectInCone(p.M, p.N, expected.data(), p.objectives.data(), p.directions.data(),
                                p.ideal.data(), p.nadir.data(), p.maxAngle);
        ASSERT_EQ(shipped, expected) << "seed " << seed << ", M " << p.M << ", N " << p.N;
        for (std::int32_t v : expected)
            picked += v != NO_COLUMN;
    }
    // The corpus must exercise selection, not only empty cones.
    EXPECT_GT(picked, PROBLEMS);
}

TEST(Differential, MarkFirstFrontMatchesTheReference)
{
    std::uint64_t dominated = 0;
    for (std::uint64_t seed = 0; seed < PROBLEMS; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        std::vector<std::int32_t> shipped(p.N, -7), expected(p.N, -7);
        // N comes before M here, the reverse of selectInCone; swapped integers would still
        // compile.
        markFirstFront(p.N, p.M, p.objectives.data(), shipped.data());
        reference::markFirstFront(p.N, p.M, p.objectives.data(), expected.data());
        ASSERT_EQ(shipped, expected) << "seed " << seed << ", M " << p.M << ", N " << p.N;
        for (std::int32_t v : expected)
            dominated += v == NO_COLUMN;
    }
    // More than 4000 in total means over one dominated column a problem on average.
    EXPECT_GT(dominated, PROBLEMS);
}

} // namespace
