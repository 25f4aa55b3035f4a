// rankFronts against the reference and against its definition, on every
// path: the generated corpus (with the reference), and larger problems aimed
// at the sweeps (long staircases, many fronts, ties in every row), checked
// front by front against markFirstFront of what is left. Early stops are
// checked against the full ranking.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "rank_variants.h"
#include "reference_kernels.h"
#include "test_support.h"

namespace {

using testsupport::NaN;
const std::int32_t ALL = std::numeric_limits<std::int32_t>::max();

struct Ranking {
    std::vector<std::int32_t> ranks;
    std::int32_t fronts;
};

// `variant`'s ranking, its scratch starting `offset` bytes into its
// allocation.
Ranking rankWith(const variants::RankVariant& variant, std::int32_t N, std::int32_t M, const std::vector<double>& x,
                 std::int32_t count, std::size_t offset = 0)
{
    Ranking r{std::vector<std::int32_t>(static_cast<std::size_t>(N), -7), 0};
    r.fronts = variants::rankOn(variant, N, M, x.data(), r.ranks.data(), count, offset);
    return r;
}

const variants::RankVariant& EXACT_SCRATCH = variants::RANK_VARIANTS[1];

// What an early stop at `count` must give, from the full ranking.
Ranking stopped(const Ranking& full, std::int32_t count)
{
    Ranking r{full.ranks, 0};
    if (count > 0 && !full.ranks.empty()) {
        std::vector<std::int64_t> upTo(static_cast<std::size_t>(full.fronts) + 1, 0);
        for (std::int32_t v : full.ranks)
            ++upTo[static_cast<std::size_t>(v)];
        std::int64_t ranked = 0;
        do {
            ++r.fronts;
            ranked += upTo[static_cast<std::size_t>(r.fronts)];
        } while (ranked < count && r.fronts < full.fronts);
    }
    for (std::int32_t& v : r.ranks)
        if (v > r.fronts)
            v = UNRANKED;
    return r;
}

// Front k is exactly markFirstFront's kept set of the columns outside
// fronts 1..k - 1 (so front 1 is frontmark's kept set of all columns).
void expectEachFrontIsTheFirstOfWhatIsLeft(std::int32_t N, std::int32_t M, const std::vector<double>& x,
                                           const Ranking& full, const std::string& why)
{
    ASSERT_TRUE(std::all_of(full.ranks.begin(), full.ranks.end(), [&](std::int32_t v) {
        return v >= 1 && v <= full.fronts;
    })) << why;
    for (std::int32_t k = 1; k <= full.fronts; ++k) {
        std::vector<double> left;
        std::vector<std::int32_t> numbers;
        for (std::int32_t j = 0; j < N; ++j) {
            if (full.ranks[static_cast<std::size_t>(j)] < k)
                continue;
            numbers.push_back(j);
            const auto at = x.begin() + static_cast<std::ptrdiff_t>(j) * std::max(M, 0);
            left.insert(left.end(), at, at + std::max(M, 0));
        }
        const auto n = static_cast<std::int32_t>(numbers.size());
        std::vector<std::int32_t> front(numbers.size());
        markFirstFront(n, M, left.data(), front.data());
        for (std::int32_t p = 0; p < n; ++p) {
            const bool kept = front[static_cast<std::size_t>(p)] != NO_COLUMN;
            const bool inFront = full.ranks[static_cast<std::size_t>(numbers[static_cast<std::size_t>(p)])] == k;
            ASSERT_EQ(kept, inFront) << why << ": front " << k << ", column " << numbers[static_cast<std::size_t>(p)];
        }
    }
}

// Every path agrees with the others and with what a stop at each count must
// give; returns the full ranking.
Ranking checkPaths(std::int32_t N, std::int32_t M, const std::vector<double>& x, std::uint64_t trial,
                   const std::string& why)
{
    const Ranking full = rankWith(EXACT_SCRATCH, N, M, x, ALL, trial % 8);
    const std::int32_t counts[] = {ALL, 0, 1, N / 2, N, static_cast<std::int32_t>(trial % 97) - 3};
    for (const std::int32_t count : counts) {
        const Ranking want = stopped(full, count);
        for (const variants::RankVariant& variant : variants::RANK_VARIANTS) {
            if (variants::runsWithoutScratch(variant) && N > 600)
                continue; // the path without scratch is quadratic per front
            if ((variants::forcesManyRows(variant) && M < 4) || (variants::limitsSweep(variant) && M != 3))
                continue; // the same path as exact_scratch
            const Ranking got = rankWith(variant, N, M, x, count, trial % 8);
            const std::string where = why + ", count " + std::to_string(count) + ", " + variant.name;
            EXPECT_EQ(got.ranks, want.ranks) << where;
            EXPECT_EQ(got.fronts, want.fronts) << where;
        }
    }
    return full;
}

TEST(RankFrontsDifferential, CorpusAgainstTheReference)
{
    for (std::uint64_t seed = 0; seed < 4000; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        const std::string why =
            "seed " + std::to_string(seed) + ", M " + std::to_string(p.M) + ", N " + std::to_string(p.N);
        const Ranking full = checkPaths(p.N, p.M, p.objectives, seed, why);
        Ranking expected{std::vector<std::int32_t>(static_cast<std::size_t>(std::max(p.N, 0)), -7), 0};
        expected.fronts = reference::rankFronts(p.N, p.M, p.objectives.data(), expected.ranks.data(), ALL);
        ASSERT_EQ(full.ranks, expected.ranks) << why;
        ASSERT_EQ(full.fronts, expected.fronts) << why;
        if (p.N > 0)
            expectEachFrontIsTheFirstOfWhatIsLeft(p.N, p.M, p.objectives, full, why);
    }
}

enum class Shape { Layers, Staircase, Grid, Duplicates, Valley, Falling, Curve };

// Layers: columns on shifted copies of one front (many fronts). Staircase:
// rows 1 and 2 exactly anti-correlated, row 0 a few values, so that a front's
// staircase grows long with insertions everywhere. Grid: few levels, ties in
// every row. Duplicates: half the columns copies of the other half. Valley:
// row 1 is |row 0 - 0.5|, falling then rising in row-0 order, the rest
// uniform. Falling: one curved front, row 1 falling as rows 0 and 2 rise.
// Curve: rows 1 and 2 on one falling line, shifted by one of 40 layers a
// tenth apart, row 0 random. NaN sprinkled into some.
std::vector<double> generate(testsupport::Random& random, std::int32_t M, std::int32_t N, Shape shape)
{
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    const std::uint32_t levels = 2 + random.below(9);
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        const double layer = static_cast<double>(random.below(40));
        const double t = shape == Shape::Falling || shape == Shape::Curve ? random.unit() : 0.0;
        for (std::int32_t k = 0; k < M; ++k) {
            switch (shape) {
            case Shape::Layers: c[k] = layer + static_cast<double>(random.below(levels)); break;
            case Shape::Staircase: c[k] = k == 0 ? static_cast<double>(random.below(3)) : random.unit(); break;
            case Shape::Grid: c[k] = static_cast<double>(random.below(levels)); break;
            case Shape::Duplicates:
                c[k] = j >= N / 2 && N / 2 > 0
                           ? x[static_cast<std::size_t>(random.index(N / 2)) * static_cast<std::size_t>(M)
                               + static_cast<std::size_t>(k)]
                           : random.unit();
                break;
            case Shape::Valley: c[k] = k == 1 ? std::fabs(c[0] - 0.5) : random.unit(); break;
            case Shape::Falling: c[k] = k == 1 ? 1.0 - t : k == 2 ? t * t : k == 0 ? t : random.unit(); break;
            case Shape::Curve: c[k] = k == 1 ? t + layer / 10 : k == 2 ? 1.0 - t + layer / 10 : random.unit(); break;
            }
        }
        if (shape == Shape::Staircase && M >= 3)
            c[2] = 1.0 - c[1];
        if (random.below(50) == 0)
            c[random.index(M)] = NaN;
    }
    return x;
}

// The one-pass tree's median splits take off only a few groups a pass on
// a valley-shaped row, until std::nth_element finishes them: every path on
// such rows, from a few hundred columns on.
TEST(RankFrontsDifferential, ValleyRowAgainstTheDefinition)
{
    testsupport::Random random(13);
    for (const std::int32_t M : {4, 5})
        for (const std::int32_t N : {300, 2000}) {
            const std::vector<double> x = generate(random, M, N, Shape::Valley);
            const std::string why = "valley, M " + std::to_string(M) + ", N " + std::to_string(N);
            const Ranking full = checkPaths(N, M, x, static_cast<std::uint64_t>(N + M), why);
            expectEachFrontIsTheFirstOfWhatIsLeft(N, M, x, full, why);
        }
}

// Long three-row staircases: on the falling front each step lands before
// all the others of its staircase, on the curve anywhere in it.
TEST(RankFrontsDifferential, LongStaircasesAgainstTheDefinition)
{
    testsupport::Random random(14);
    const struct {
        Shape shape;
        const char* name;
        std::int32_t M, N;
    } cases[] = {{Shape::Falling, "falling", 3, 3000}, {Shape::Falling, "falling", 3, 100},
                 {Shape::Falling, "falling", 4, 500},  {Shape::Curve, "curve", 3, 3000},
                 {Shape::Curve, "curve", 3, 200},      {Shape::Curve, "curve", 5, 500}};
    for (const auto& c : cases) {
        const std::vector<double> x = generate(random, c.M, c.N, c.shape);
        const std::string why = std::string(c.name) + ", M " + std::to_string(c.M) + ", N " + std::to_string(c.N);
        const Ranking full = checkPaths(c.N, c.M, x, static_cast<std::uint64_t>(c.N + c.M), why);
        expectEachFrontIsTheFirstOfWhatIsLeft(c.N, c.M, x, full, why);
    }
}

TEST(RankFrontsDifferential, LargerProblemsAgainstTheDefinition)
{
    testsupport::Random random(12);
    const Shape shapes[] = {Shape::Layers, Shape::Staircase, Shape::Grid, Shape::Duplicates};
    const char* const names[] = {"layers", "staircase", "grid", "duplicates"};
    for (std::uint64_t trial = 0; trial < 160; ++trial) {
        const auto s = static_cast<std::size_t>(trial % 4);
        const std::int32_t M = 1 + static_cast<std::int32_t>(trial / 4 % 8);
        const std::int32_t N = 1 + random.index(trial % 3 == 0 ? 4000 : 500);
        const std::vector<double> x = generate(random, M, N, shapes[s]);
        const std::string why = std::string(names[s]) + " trial " + std::to_string(trial) + ", M " + std::to_string(M)
                                + ", N " + std::to_string(N);
        const Ranking full = checkPaths(N, M, x, trial, why);
        expectEachFrontIsTheFirstOfWhatIsLeft(N, M, x, full, why);
    }
}

} // namespace
