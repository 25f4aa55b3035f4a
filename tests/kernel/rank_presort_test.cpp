// The sort of frontrank's sweeps and four-row one pass against std::sort,
// on small arrays with thresholds set to reach every branch: the comparison
// sort alone, bins of one or two entries, heavy bins distributed again in
// the same row or the next (or left, all equal) or sorted by comparisons,
// few bins for many entries, row-0 values no linear map can bin, and, with
// two and three rows, row 0 clustered where row 1 is not (the entries then
// hold row 1 first).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "front_comparisons.h"
#include "rank_presort.h"
#include "test_support.h"

namespace {

using ranking::Entry;
using ranking::SortLimits;
using testsupport::Inf;
using testsupport::NaN;
using testsupport::Random;

const double Max = std::numeric_limits<double>::max();
const double Tiny = std::numeric_limits<double>::denorm_min();

enum class Row0 {
    Spread,
    FewLevels,
    AllEqual,
    AllEqualSpreadBelow,
    SignedZeros,
    WithInfinity,
    Overflowing,
    Subnormal,
    Geometric,
    UlpSteps,
    Clustered
};

// M x N values; row 0 as `kind` says, the other rows from a few levels (so
// that ties in row 0 are broken further down and whole columns repeat) or,
// for Spread and AllEqualSpreadBelow, spread; a NaN in one column in 13.
// Geometric row 0 (powers 2^-8k) makes every distribution of a bin split
// off one value only, and so does UlpSteps (1 + 2^k ulps) within one
// binade, where the order bits are linear too.
std::vector<double> columns(std::int32_t M, std::int32_t N, Row0 kind, std::uint64_t seed)
{
    Random random(seed);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        const double level = static_cast<double>(random.next() % 5);
        switch (kind) {
        case Row0::Spread: c[0] = random.unit(); break;
        case Row0::FewLevels: c[0] = level; break;
        case Row0::AllEqual:
        case Row0::AllEqualSpreadBelow: c[0] = 3.0; break;
        case Row0::SignedZeros: c[0] = random.next() % 2 ? -0.0 : level / 4.0; break;
        case Row0::WithInfinity: c[0] = j == N - 1 ? Inf : level; break;
        case Row0::Overflowing: c[0] = j == 0 ? -Max : j == 1 ? Max : level; break;
        case Row0::Subnormal: c[0] = static_cast<double>(random.next() % 3) * Tiny; break;
        case Row0::Geometric: c[0] = std::ldexp(1.0, -8 * static_cast<int>(random.next() % 40)); break;
        case Row0::UlpSteps: c[0] = 1.0 + std::ldexp(1.0, static_cast<int>(random.next() % 48) - 52); break;
        case Row0::Clustered: c[0] = j % 2 ? 0.25 + 1e-12 * random.unit() : 0.25 + random.unit(); break;
        }
        const bool spread = kind == Row0::Spread || kind == Row0::AllEqualSpreadBelow || kind == Row0::Clustered;
        for (std::int32_t k = 1; k < M; ++k)
            c[k] = spread ? random.unit() : static_cast<double>(random.next() % 3) - (random.next() % 2 ? 0.0 : 0.5);
        if (random.next() % 13 == 0)
            c[random.next() % static_cast<std::uint64_t>(M)] = NaN;
    }
    return x;
}

template <std::int32_t M>
void expectSorted(const std::vector<double>& x, std::int32_t N, const SortLimits& limits, const std::string& why,
                  bool expectRow1 = false)
{
    // What the sweep hands the sort: 0 for NaN-free columns, 1 for the others.
    std::vector<std::int32_t> ranks(static_cast<std::size_t>(N));
    std::vector<std::int32_t> want;
    double lo[2] = {Inf, Inf}; // rows 0 and 1 (M >= 2)
    double hi[2] = {-Inf, -Inf};
    for (std::int32_t j = 0; j < N; ++j) {
        const double* c = x.data() + static_cast<std::size_t>(j) * M;
        ranks[static_cast<std::size_t>(j)] = front::hasNaN(M, c) ? 1 : 0;
        if (ranks[static_cast<std::size_t>(j)] == 0) {
            want.push_back(j);
            for (std::int32_t k = 0; k < std::min(M, 2); ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
        }
    }
    const auto n = static_cast<std::int32_t>(want.size());
    std::vector<Entry<M>> sorted(want.size());
    std::vector<std::int32_t> counts(static_cast<std::size_t>(ranking::sortCounts(n, limits)));
    // Row 1's range as the sweeps give it; not for four rows.
    ranking::sortCandidates<M>(N, x.data(), ranks.data(), n, lo[0], hi[0], sorted.data(), counts.data(), limits,
                               M == 2 || M == 3 ? lo[1] : 0.0, M == 2 || M == 3 ? hi[1] : 0.0);
    // Entries hold the rows from row 0 or, all of them alike, from row 1 on.
    bool fromRow1 = false;
    for (const Entry<M>& e : sorted)
        fromRow1 = fromRow1 || (e.j >= 0 && e.j < N && e.x[0] != x[static_cast<std::size_t>(e.j) * M]);
    EXPECT_TRUE(!fromRow1 || M == 2 || M == 3) << why;
    EXPECT_TRUE(fromRow1 || !expectRow1) << why << ": row 1 first";
    auto value = [&x, fromRow1](std::int32_t j, std::int32_t k) {
        return x[static_cast<std::size_t>(j) * M + static_cast<std::size_t>((k + (fromRow1 ? 1 : 0)) % M)];
    };
    std::stable_sort(want.begin(), want.end(), [&](std::int32_t a, std::int32_t b) {
        for (std::int32_t k = 0; k < M; ++k)
            if (value(a, k) != value(b, k))
                return value(a, k) < value(b, k);
        return false;
    });

    std::vector<bool> seen(static_cast<std::size_t>(N), false);
    for (std::int32_t p = 0; p < n; ++p) {
        const Entry<M>& e = sorted[static_cast<std::size_t>(p)];
        ASSERT_TRUE(e.j >= 0 && e.j < N && !seen[static_cast<std::size_t>(e.j)]) << why << ": entry " << p;
        seen[static_cast<std::size_t>(e.j)] = true;
        // The same values as the column it names, and as the p-th column of
        // the reference order (ties among equal columns in any order).
        for (std::int32_t k = 0; k < M; ++k) {
            ASSERT_EQ(e.x[k], value(e.j, k)) << why << ": entry " << p;
            ASSERT_EQ(e.x[k], value(want[static_cast<std::size_t>(p)], k)) << why << ": entry " << p << ", row " << k;
        }
    }
    for (std::int32_t j = 0; j < N; ++j) {
        const std::int32_t r = ranks[static_cast<std::size_t>(j)];
        if (seen[static_cast<std::size_t>(j)])
            EXPECT_LT(r, 0) << why << ": a NaN-free column's entry is left negative";
        else
            EXPECT_EQ(r, 1) << why << ": a NaN column's entry is left as it was";
    }
}

SortLimits limits(std::int32_t binnedFrom, std::int32_t mostBins, std::int32_t heavyFrom, std::int32_t heavyDepth = 4)
{
    SortLimits l;
    l.binnedFrom = binnedFrom;
    l.mostBins = mostBins;
    l.heavyFrom = heavyFrom;
    l.distributedFrom = heavyFrom;
    l.heavyDepth = heavyDepth;
    return l;
}

TEST(RankPresort, MatchesTheComparisonOrder)
{
    struct Regime {
        const char* name;
        SortLimits limits;
    };
    const Regime regimes[] = {
        {"defaults", SortLimits()},
        {"binned from 2, heavy bins from 3", limits(2, 1 << 16, 3)},
        {"binned from 2, never heavy", limits(2, 1 << 16, 1 << 30)},
        {"four bins, heavy from 5", limits(2, 4, 5)},
        {"one bin", limits(2, 1, 2)},
        {"one bin, heavy bins distributed once a row", limits(2, 1, 2, 1)},
        {"one bin, heavy bins never distributed", limits(2, 1, 2, 0)},
    };
    const Row0 kinds[] = {Row0::Spread,      Row0::FewLevels,    Row0::AllEqual,    Row0::AllEqualSpreadBelow,
                          Row0::SignedZeros, Row0::WithInfinity, Row0::Overflowing, Row0::Subnormal,
                          Row0::Geometric,   Row0::UlpSteps,     Row0::Clustered};
    const char* const names[] = {"spread",       "few levels", "all equal",   "all equal, spread below",
                                 "signed zeros", "infinity",   "overflowing", "subnormal",
                                 "geometric",    "ulp steps",  "clustered"};
    std::uint64_t seed = 1;
    for (const Regime& regime : regimes) {
        for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
            for (const std::int32_t N : {1, 2, 3, 7, 40, 300}) {
                const std::string why = std::string(regime.name) + ", " + names[kind] + ", N " + std::to_string(N);
                // Half of row 0 within 10^-12: its bins' squares near n^2 / 4.
                const bool row1 = kinds[kind] == Row0::Clustered && N == 300 && regime.limits.mostBins > 4
                                  && regime.limits.heavyFrom < N / 2;
                expectSorted<1>(columns(1, N, kinds[kind], seed++), N, regime.limits, why + ", M 1");
                expectSorted<2>(columns(2, N, kinds[kind], seed++), N, regime.limits, why + ", M 2", row1);
                expectSorted<3>(columns(3, N, kinds[kind], seed++), N, regime.limits, why + ", M 3", row1);
                expectSorted<4>(columns(4, N, kinds[kind], seed++), N, regime.limits, why + ", M 4");
            }
        }
    }
}

} // namespace
