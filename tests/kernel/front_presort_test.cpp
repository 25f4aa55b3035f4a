// The presorts of the two- and three-row paths in every regime, reached on
// small arrays by setting their thresholds: bin keys of the full width, the
// narrower keys of sets above 2^17 columns (two passes, then one), the
// comparison sort of sets above 2^25 columns and of keys no map can bin
// (all equal); keys no linear map spans (infinite, a spread that overflows)
// or spread over many decades, binned by their order bits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "front_comparisons.h"
#include "front_presort.h"
#include "test_support.h"

namespace {

using testsupport::Inf;
using testsupport::Random;

using front::PresortLimits;
using front::PresortRegime;

const double Max = std::numeric_limits<double>::max();

enum class Row0 { FewLevels, Spread, AllEqual, WithInfinity, Overflowing, Decades };

// M x N values; row 0 as `kind` says, rows 1 on from four levels, so that
// ties in row 0 are broken further down and whole columns repeat.
std::vector<double> columns(std::int32_t M, std::int32_t N, Row0 kind, std::uint64_t seed)
{
    Random random(seed);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        const double level = static_cast<double>(random.next() % 7);
        switch (kind) {
        case Row0::FewLevels: c[0] = level; break;
        case Row0::Spread: c[0] = static_cast<double>(random.next() % 100000) / 7.0; break;
        case Row0::AllEqual: c[0] = 3.0; break;
        case Row0::WithInfinity: c[0] = j == N - 1 ? -Inf : level; break;
        case Row0::Overflowing: c[0] = j == 0 ? -Max : j == 1 ? Max : level; break;
        case Row0::Decades: c[0] = (j % 3 == 0 ? -1.0 : 1.0) * std::pow(10.0, 12.0 * random.unit() - 6.0); break;
        }
        for (std::int32_t k = 1; k < M; ++k)
            c[k] = static_cast<double>(random.next() % 4) - (random.next() % 2 ? 0.0 : 1.5);
    }
    return x;
}

PresortLimits limits(std::int32_t keyBits, std::int32_t binnedFrom)
{
    PresortLimits l;
    l.keyBits = keyBits;
    l.binnedFrom = binnedFrom;
    return l;
}

// Sorts every third column number (so that the entries are not 0 .. count)
// and checks the result is the same numbers, in lexicographic order.
PresortRegime sortAndCheck(std::int32_t M, std::int32_t N, const std::vector<double>& x, const PresortLimits& l,
                           const char* why)
{
    std::vector<std::int32_t> numbers;
    for (std::int32_t j = N - 1; j >= 0; j -= 1 + (j % 3 == 0))
        numbers.push_back(j);
    std::vector<std::int32_t> sorted = numbers;
    const auto count = static_cast<std::int32_t>(sorted.size());
    const PresortRegime regime = front::sortLexicographic(N, M, x.data(), count, sorted.data(), l);
    auto column = [&](std::int32_t j) { return x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M); };
    for (std::int32_t p = 1; p < count; ++p)
        EXPECT_FALSE(front::lexLess(M, column(sorted[p]), column(sorted[p - 1]))) << why << ": out of order at " << p;
    std::sort(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, numbers) << why << ": not the same numbers";
    return regime;
}

TEST(FrontPresort, SortLexicographicInEveryRegime)
{
    struct Case {
        const char* why;
        std::int32_t M, N;
        Row0 row0;
        PresortLimits limits;
        PresortRegime expected;
    };
    const PresortLimits shipped;
    // With N = 4000 the column numbers take 12 bits: key bits of 31 leave
    // the full 14 bits of bin, of 25 the 13 bits of 2^18 columns, of 21 the 9
    // bits of 2^22 columns (one pass), of 17 too few (more than 2^25).
    const Case cases[] = {
        {"below the binned threshold", 2, 2000, Row0::Spread, shipped, PresortRegime::Comparison},
        {"full-width keys, two passes", 2, 4000, Row0::Spread, shipped, PresortRegime::TwoPasses},
        {"full-width keys, few levels (large bins)", 3, 4000, Row0::FewLevels, shipped, PresortRegime::TwoPasses},
        {"keys as narrow as at 2^18 columns", 2, 4000, Row0::Spread, limits(25, 2048), PresortRegime::TwoPasses},
        {"keys as narrow as at 2^22 columns", 3, 4000, Row0::Spread, limits(21, 2048), PresortRegime::OnePass},
        {"one pass, few levels", 2, 4000, Row0::FewLevels, limits(21, 2048), PresortRegime::OnePass},
        {"keys too narrow, as above 2^25 columns", 2, 4000, Row0::Spread, limits(17, 2048), PresortRegime::Comparison},
        {"binned from a few columns", 3, 40, Row0::FewLevels, limits(31, 8), PresortRegime::TwoPasses},
        {"all row 0 equal: no map", 2, 4000, Row0::AllEqual, shipped, PresortRegime::Comparison},
        // No linear map spans these: the map of the values' order bits does.
        {"an infinity in row 0: bins by order bits", 3, 4000, Row0::WithInfinity, shipped, PresortRegime::TwoPasses},
        {"row 0 spread beyond the largest double: bins by order bits", 2, 4000, Row0::Overflowing, shipped,
         PresortRegime::TwoPasses},
        {"number bits fill the entry", 2, 4000, Row0::Spread, limits(12, 8), PresortRegime::Comparison},
        {"row 0 over twelve decades, both signs", 3, 4000, Row0::Decades, shipped, PresortRegime::TwoPasses},
    };
    std::uint64_t seed = 1;
    for (const Case& c : cases) {
        const std::vector<double> x = columns(c.M, c.N, c.row0, seed++);
        EXPECT_EQ(sortAndCheck(c.M, c.N, x, c.limits, c.why), c.expected) << c.why;
    }
}

// The record sort: comparisons below its threshold and for keys no map can
// bin (then the result stays in place), else bins in the second array.
TEST(FrontPresort, BinnedSortInEveryRegime)
{
    struct Case {
        const char* why;
        std::int32_t count;
        std::int32_t binnedFrom;
        Row0 keys;
        bool inPlace;
    };
    const Case cases[] = {
        {"below the threshold", 63, 64, Row0::Spread, true},
        {"at the threshold", 64, 64, Row0::Spread, false},
        {"binned from two entries", 2, 2, Row0::Spread, false},
        {"one entry: no spread to map", 1, 1, Row0::Spread, true},
        {"few levels", 500, 64, Row0::FewLevels, false},
        {"equal keys", 500, 64, Row0::AllEqual, true},
        {"an infinite key: bins by order bits", 500, 64, Row0::WithInfinity, false},
        {"keys spread beyond the largest double: bins by order bits", 500, 64, Row0::Overflowing, false},
    };
    std::uint64_t seed = 100;
    for (const Case& c : cases) {
        // Entries: a key (row 0 of a generated column) and a position to
        // break ties, so that the order is total and the result checkable.
        const std::vector<double> x = columns(1, c.count, c.keys, seed++);
        struct Entry {
            double key;
            std::int32_t p;
        };
        std::vector<Entry> in(static_cast<std::size_t>(c.count)), out(in.size());
        for (std::int32_t p = 0; p < c.count; ++p)
            in[static_cast<std::size_t>(p)] = {x[static_cast<std::size_t>(p)], p};
        std::vector<std::int32_t> binEnd(in.size());
        PresortLimits l;
        l.recordsBinnedFrom = c.binnedFrom;
        auto less = [](const Entry& a, const Entry& b) { return a.key < b.key || (a.key == b.key && a.p < b.p); };
        const Entry* result = front::binnedSort(
            in.data(), out.data(), c.count, binEnd.data(), [](const Entry& e) { return e.key; }, less, l);
        EXPECT_EQ(result == in.data(), c.inPlace) << c.why;
        std::vector<std::int32_t> order;
        for (std::int32_t p = 0; p < c.count; ++p) {
            order.push_back(result[p].p);
            if (p > 0) {
                EXPECT_TRUE(less(result[p - 1], result[p])) << c.why << ": out of order at " << p;
            }
        }
        std::sort(order.begin(), order.end());
        std::vector<std::int32_t> all(static_cast<std::size_t>(c.count));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(order, all) << c.why << ": not the same entries";
    }
}

// The bin count of the counting sorts near the largest counts, where
// forming four times the bins overflows past 2^30 entries (a sort that large
// cannot be run here: the count alone is checked).
// The map follows the keys' spread: linear for keys spread evenly, by order
// bits for keys over many decades or beyond any linear map's reach; either
// way bins never decrease as keys grow, and -0 shares +0's bin.
TEST(FrontPresort, SpreadMapFollowsTheKeys)
{
    struct Case {
        const char* why;
        std::vector<double> keys;
        bool onBits;
    };
    Random random(7);
    std::vector<double> even(500), decades(500);
    for (double& v : even)
        v = random.unit();
    for (double& v : decades)
        v = std::pow(10.0, 6.0 * random.unit());
    even.push_back(-0.0);
    even.push_back(0.0);
    const Case cases[] = {
        {"spread evenly", even, false},
        {"over six decades", decades, true},
        {"from -inf", {-Inf, 1.0, 2.0, 3.0, -0.0, 0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<double> keys = c.keys;
        const auto n = static_cast<front::Index>(keys.size());
        const front::BinMap map = front::binMap(
            n, [&keys](front::Index p) { return keys[static_cast<std::size_t>(p)]; }, 1024);
        EXPECT_TRUE(map.usable());
        EXPECT_EQ(map.onBits, c.onBits);
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 1; i < keys.size(); ++i)
            EXPECT_LE(map(keys[i - 1]), map(keys[i])) << keys[i - 1] << " " << keys[i];
        EXPECT_EQ(map(-0.0), map(0.0));
    }
}

TEST(FrontPresort, BinCountsUpToTheLargestCount)
{
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t count;
        std::int32_t most;
        std::int32_t bins;
    };
    const Case cases[] = {
        {0, front::MOST_BINS, 1},
        {4, front::MOST_BINS, 1},
        {5, front::MOST_BINS, 2},
        {1 << 30, front::MOST_BINS, 1 << 28},
        {(1 << 30) + 1, front::MOST_BINS, 1 << 29},
        {largest, front::MOST_BINS, 1 << 29},
        {largest, 1024, 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(front::orderByKeyBins(c.count, c.most), c.bins) << c.count << " entries, at most " << c.most;
}

} // namespace

// The small path's sort: no column comes after one it dominates, also where
// rounding makes sums equal, zeros differ in sign, +inf meets -inf (a NaN
// sum, read as +inf) or an infinity leaves no linear map of the sums; each
// case is given with the dominators last.
TEST(FrontPresort, SumOrderPutsDominatorsFirst)
{
    const double Big = 9007199254740992.0; // 2^53: 2^53 + 1 rounds to it
    struct Case {
        const char* why;
        std::vector<double> x; // columns of four rows
    };
    std::vector<Case> cases = {
        {"sums equal by rounding", {Big, 1, 0, 0, Big, 0, 0, 0}},
        {"zeros of both signs", {0.0, 1, 1, 1, -0.0, 1, 1, 1, 0.0, 0.5, 1, 1}},
        {"+inf meets -inf: both sums NaN", {1, 1, 1, 1, Inf, -Inf, 1, 0, Inf, -Inf, 0, 0}},
        {"a sum of -inf: no linear map", {0, 0, 0, 0, -Inf, 2, 2, 2, -Inf, 1, 2, 2}},
        {"all sums equal", {4, 3, 2, 1, 1, 2, 3, 4, 2, 3, 2, 3, 1, 2, 3, 4}},
    };
    // The most candidates, from four levels a row: bins of several sums and
    // many equal columns.
    Random random(7);
    Case levels{"256 columns of four levels", {}};
    for (std::int32_t i = 0; i < 4 * front::SUM_SORTED_UP_TO; ++i)
        levels.x.push_back(static_cast<double>(random.next() % 4));
    cases.push_back(levels);
    for (const Case& c : cases) {
        const auto count = static_cast<std::int32_t>(c.x.size() / 4);
        std::vector<std::int32_t> sorted(static_cast<std::size_t>(count));
        std::iota(sorted.begin(), sorted.end(), 0);
        front::sortBySumInBins(4, c.x.data(), count, sorted.data());
        auto column = [&](std::int32_t p) { return c.x.data() + 4 * static_cast<std::size_t>(sorted[p]); };
        for (std::int32_t p = 0; p < count; ++p)
            for (std::int32_t q = p + 1; q < count; ++q)
                EXPECT_FALSE(front::dominates(4, column(q), column(p))) << c.why << ": " << q << " before " << p;
        std::sort(sorted.begin(), sorted.end());
        for (std::int32_t p = 0; p < count; ++p)
            EXPECT_EQ(sorted[p], p) << c.why << ": not the same numbers";
    }
}
