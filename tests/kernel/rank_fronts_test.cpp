// rankFronts on a table of cases, on every path of tests/support/
// rank_variants.h and the reference.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rank_fronts.h"
#include "rank_variants.h"
#include "reference_kernels.h"
#include "test_support.h"

namespace {

using testsupport::Inf;
using testsupport::NaN;
const std::int32_t U = UNRANKED;
// Larger than the number of columns in any matrix here, so the ranking runs until no column is
// left.
const std::int32_t ALL = std::numeric_limits<std::int32_t>::max();

// Every path of the table, and the reference (variant null).
struct Path {
    const char* name;
    // Points into RANK_VARIANTS and isn't owned; null selects the reference.
    const variants::RankVariant* variant;

    // Gives the table one call for both kinds of path. The reference takes no scratch, so it
    // returns before the scratch check.
    std::int32_t rank(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                      std::int32_t count) const
    {
        if (variant == nullptr)
            return reference::rankFronts(N, M, objectives, ranks, count);
        bool untouched = true;
        const std::int32_t fronts = variants::rankOn(*variant, N, M, objectives, ranks, count, 0, &untouched);
        // The flag matters only for the variant whose scratch is one byte too small. That path
        // must still give the right ranks, which the callers compare, without writing to the
        // scratch it was given.
        if (variant->scratch == variants::RankVariant::Scratch::OneByteShort) {
            EXPECT_TRUE(untouched) << "too little scratch must be left untouched";
        }
        return fronts;
    }
};

std::vector<Path> paths()
{
    std::vector<Path> all;
    // The loop variable must stay a reference: its address is stored, and the address of a copy
    // would dangle after each pass.
    for (const variants::RankVariant& v : variants::RANK_VARIANTS)
        all.push_back({v.name, &v});
    all.push_back({"reference", nullptr});
    return all;
}

class RankFronts : public ::testing::TestWithParam<Path> {};

struct Case {
    const char* why;
    std::int32_t M;
    std::vector<double> objectives; // column by column
    // Ranking stops after the first front that brings the number of ranked columns to at least
    // this many. Zero or less ranks nothing.
    std::int32_t count;
    // One entry per column: its front counted from 1, or U. When M is 0 its length also supplies
    // N.
    std::vector<std::int32_t> ranks;
    // The number of fronts ranked, which is the return value and not the number of columns.
    std::int32_t fronts;
};

TEST_P(RankFronts, Cases)
{
    const double above1 = std::nextafter(1.0, 2.0);
    // A chain of five: every column its own front.
    const std::vector<double> chain = {4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
    // Fronts {1, 4}, {2, 5}, {3}: (0, 2) (1, 1) | (1, 2) (2, 1) | (2, 2).
    const std::vector<double> three = {0, 2, 1, 2, 2, 2, 1, 1, 2, 1};
    // The same falling chain with four equal rows, for the code that handles four rows or more.
    const std::vector<double> chain4 = {4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0};
    // Take M = 1 with values 3, 1, 1, 2, 3 and count 3. Front 1 is the two 1s, which leaves the
    // total at two; front 2 adds the 2 and reaches three. The ranking stops there, so both 3s stay
    // U and the result is two fronts.
    const Case cases[] = {
        {"one column, NaN included", 2, {NaN, 3}, ALL, {1}, 1},
        {"M = 0: no column dominates", 0, {}, ALL, {1, 1, 1}, 1},
        {"M = 0 with count 0 ranks nothing", 0, {}, 0, {U, U, U}, 0},
        {"M = 1: fronts are the distinct values in order", 1, {3, 1, 1, 2, 3}, ALL, {3, 1, 1, 2, 3}, 3},
        {"M = 1 with NaN", 1, {2, NaN, 1}, ALL, {2, 1, 1}, 2},
        {"M = 1 stops after the front that reaches count", 1, {3, 1, 1, 2, 3}, 3, {U, 1, 1, 2, U}, 2},
        {"identical columns share a front", 3, {1, 2, 3, 1, 2, 3, 0, 2, 3}, ALL, {2, 2, 1}, 2},
        {"-0 equals +0", 2, {-0.0, 1, 0.0, 1, 0.0, 2}, ALL, {1, 1, 2}, 2},
        {"-0 against +0 and a better row", 2, {-0.0, 1, 0.0, 0.5}, ALL, {2, 1}, 2},
        {"NaN columns are front 1 and dominate nothing", 2, {NaN, NaN, 1, 1, 2, 2, 0, NaN}, ALL, {1, 1, 2, 1}, 2},
        {"only NaN columns", 3, {NaN, 0, 0, 1, NaN, 1}, ALL, {1, 1}, 1},
        {"NaN columns count towards front 1", 2, {NaN, 0, 5, 5, 6, 6}, 1, {1, 1, U}, 1},
        {"infinities are ordinary values", 2, {Inf, 0, -Inf, 5, -Inf, 6, Inf, Inf, 1e308, 0}, ALL, {2, 1, 2, 3, 1}, 3},
        {"+inf in the sorted row ties with +inf", 2, {Inf, 1, Inf, 2, Inf, 1}, ALL, {1, 2, 1}, 2},
        {"no tolerance", 1, {1, above1}, ALL, {1, 2}, 2},
        {"a chain: every column its own front", 2, chain, ALL, {5, 4, 3, 2, 1}, 5},
        {"count 0 ranks nothing", 2, chain, 0, {U, U, U, U, U}, 0},
        {"count 1 ranks front 1", 2, chain, 1, {U, U, U, U, 1}, 1},
        {"count N ranks everything", 2, chain, 5, {5, 4, 3, 2, 1}, 5},
        {"three fronts", 2, three, ALL, {1, 2, 3, 1, 2}, 3},
        {"count at a front boundary", 2, three, 4, {1, 2, U, 1, 2}, 2},
        {"count inside a front ranks it whole", 2, three, 3, {1, 2, U, 1, 2}, 2},
        {"count negative", 2, three, -5, {U, U, U, U, U}, 0},
        // The stop first falls after front 3, then (a column joins front 1)
        // after front 2, whose size counts the columns before the stop could.
        {"NaN columns, then a stop that falls back", 2, {NaN, 0, 0, 1, 1, 2, 2, 3, 3, 0}, 4, {1, 1, 2, U, 1}, 2},
        {"a dominator of a later front", 3, {2, 2, 2, 1, 1, 1, 0, 0, 0, 1, 1, 1}, ALL, {3, 2, 1, 2}, 3},
        {"equal first row, three rows", 3, {0, 1, 2, 0, 2, 1, 0, 1, 1, 0, 2, 2}, ALL, {2, 2, 1, 3}, 3},
        {"four rows", 4, {0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, NaN, 0, 0, 0}, ALL, {1, 1, 2, 1}, 2},
        {"four rows, early stop", 4, {0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 3, {1, 1, 2, U}, 2},
        {"four rows: -0 and +0 columns are one group", 4, {0, -0.0, 1, 1, 0, 0.0, 1, 1, 0, 0, 1, 2}, ALL, {1, 1, 2}, 2},
        {"four rows: equal but for row 0, row 0 decides", 4, {1, 1, 1, 1, 0, 1, 1, 1}, ALL, {2, 1}, 2},
        {"four rows: equal row 0, a later row decides", 4, {0, 0, 0, 1, 0, 0, 0, 0}, ALL, {2, 1}, 2},
        {"four rows: infinities", 4, {Inf, 0, 0, 0, Inf, 0, 0, 1, -Inf, Inf, Inf, Inf, Inf, Inf, Inf, Inf}, ALL,
         {1, 2, 1, 3}, 3},
        {"four rows: a chain", 4, chain4, ALL, {5, 4, 3, 2, 1}, 5},
        {"four rows: a chain stopped after front 2", 4, chain4, 2, {U, U, U, 2, 1}, 2},
    };
    for (const Case& c : cases) {
        // With M = 0 there are no objectives to divide, so N comes from the expected ranks.
        const std::int32_t N =
            c.M > 0 ? static_cast<std::int32_t>(c.objectives.size()) / c.M : static_cast<std::int32_t>(c.ranks.size());
        // The guards show a write outside the N entries, which comparing the ranks alone would
        // miss.
        std::vector<std::int32_t> out = testsupport::guardedResult(N);
        const std::int32_t fronts = GetParam().rank(N, c.M, c.objectives.data(), testsupport::entries(out), c.count);
        EXPECT_TRUE(testsupport::guardsIntact(out)) << c.why << ": wrote outside the result";
        EXPECT_EQ(testsupport::unguarded(out), c.ranks) << c.why;
        EXPECT_EQ(fronts, c.fronts) << c.why;
    }
}

// Chains longer than the case table's, every column its own front, in two
// and three rows: lengths on both sides of the powers of two where the
// fronts' search space grows (to N itself past N / 2 fronts), ranked whole
// and stopped halfway.
TEST_P(RankFronts, LongChains)
{
    // Five rows from 320 columns on peel about log2 N fronts, then hand the
    // rest of the chain to divide and conquer, whose fronts continue theirs.
    for (std::int32_t M : {2, 3, 5}) {
        // 7, 8, 9 and 31, 33 lie around powers of two. Only 400 is past the 320 columns named
        // above, so with five rows it alone gets there.
        for (std::int32_t N : {6, 7, 8, 9, 17, 31, 33, 100, 400}) {
            std::vector<double> x;
            // Every row of column j holds N - 1 - j, so each column is dominated by all later ones
            // and has rank N - j. With N = 6, column 0 holds 5 and has rank 6, and the last column
            // holds 0 and has rank 1.
            for (std::int32_t j = 0; j < N; ++j)
                x.insert(x.end(), static_cast<std::size_t>(M), static_cast<double>(N - 1 - j));
            for (std::int32_t count : {ALL, N / 2}) {
                std::vector<std::int32_t> expected;
                // A chain has one column per front, so a stop at count keeps exactly ranks 1 to
                // count. With N = 7 and count 3, columns 4, 5 and 6 have ranks 3, 2 and 1 and the
                // rest are U. The minimum turns ALL into N.
                for (std::int32_t j = 0; j < N; ++j)
                    expected.push_back(N - j <= std::min(count, N) ? N - j : U);
                std::vector<std::int32_t> out(static_cast<std::size_t>(N));
                const std::int32_t fronts = GetParam().rank(N, M, x.data(), out.data(), count);
                EXPECT_EQ(out, expected) << "M " << M << ", N " << N << ", count " << count;
                // One column per front also makes the number of fronts equal the number of ranked
                // columns.
                EXPECT_EQ(fronts, std::min(count, N)) << "M " << M << ", N " << N << ", count " << count;
            }
        }
    }
}

// A negative N counts as no columns, just like zero. The objectives are null, so a path must
// return 0 before it reads them, and the guards must survive.
TEST_P(RankFronts, NoColumnsWritesNothing)
{
    for (const std::int32_t N : {0, -3}) {
        std::vector<std::int32_t> out = testsupport::guardedResult(N);
        EXPECT_EQ(GetParam().rank(N, 2, nullptr, testsupport::entries(out), ALL), 0);
        EXPECT_TRUE(testsupport::guardsIntact(out));
    }
}

// Runs each test once per entry of paths(), named after the path so that a failure shows which one
// broke. The names must be unique and valid in a GoogleTest test name.
INSTANTIATE_TEST_SUITE_P(Paths, RankFronts, ::testing::ValuesIn(paths()),
                         [](const ::testing::TestParamInfo<Path>& path) { return std::string(path.param.name); });

} // namespace
