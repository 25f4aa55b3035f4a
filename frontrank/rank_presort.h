// The sort of the one- to three-row ranking sweep and of the four-row one
// pass: the NaN-free columns, copied with their numbers into entries, in
// lexicographic order. Entries are counted into bins by one monotonic map
// of row 0 (linear in the value or in its order bits: front_presort.h), or
// for two rows of row 1 where it spreads what row 0 clusters, and placed
// once, then each bin (about two entries) is sorted. Equal row 0 shares a
// bin and bins come in order, so the result is the comparison order
// whatever the map rounds to: only ordered comparisons decide it.
#ifndef CONEFRONT_RANK_PRESORT_H
#define CONEFRONT_RANK_PRESORT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <type_traits>

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_presort.h"

namespace ranking {

using front::Index;

// A NaN-free candidate's rows next to its column number.
template <std::int32_t M>
struct Entry {
    double x[M];
    std::int32_t j;
};

// Lexicographic order as a type, so that std::sort calls it in line.
template <std::int32_t M>
struct EntryLess {
    bool operator()(const Entry<M>& a, const Entry<M>& b) const { return front::lexLess(M, a.x, b.x); }
};

// The sort's thresholds. The kernel runs with the defaults; a test lowers
// them to reach every branch with small arrays.
struct SortLimits {
    Index binnedFrom = 32; // fewer entries are sorted by comparisons alone
    Index mostBins = 1 << 16;
    Index heavyFrom = 17; // bins of more entries are sorted on their own
    // Heavy bins of fewer entries are sorted by comparisons, not distributed:
    // 128 against none took 1.57 against 2.01 us on nsga2-zdt6-M2-P100-pop-g10
    // (row 0 clustered in both maps), 13.4 against 14.9 us on
    // nsga2-zdt4-M2-P1000-pop-g10 and 619 against 660 us on
    // nsga2-zdt4-M2-P100-archive; 256 and 1024 lost 3 to 16 % on the P1000
    // archives (side by side, taskset -c 6; measured with distributions by
    // order bits, which then lost 25 % on few-values M 3 and were dropped).
    Index distributedFrom = 128;
    std::int32_t heavyDepth = 4; // distributions of a heavy bin in one row
};

// Bins for n entries: the power of two in [n, 2 n), at most `most`.
inline Index sortBins(Index n, Index most)
{
    Index bins = 1;
    while (bins < n && bins < most)
        bins *= 2;
    return bins;
}

// Entries of the bin counts for n entries: three maps' counts.
inline Index sortCounts(Index n, const SortLimits& limits = SortLimits())
{
    return 3 * (sortBins(n, limits.mostBins) + 1);
}

// Insertion sort of a[0, n), where few entries are out of place: the test
// that finds an entry in place is all most entries cost.
template <std::int32_t M>
void insertionSort(Entry<M>* a, Index n)
{
    for (Index p = 1; p < n; ++p) {
        if (!EntryLess<M>()(a[p], a[p - 1]))
            continue;
        const Entry<M> v = a[p];
        Index q = p;
        do {
            a[q] = a[q - 1];
            --q;
        } while (q > 0 && EntryLess<M>()(v, a[q - 1]));
        a[q] = v;
    }
}

// Bins of one distribution of a heavy bin, at most.
constexpr Index heavyBins = 256;

// Sorts a[0, n), entries equal in the rows before `row`. Where they are
// equal in `row` too, by the rows after it; else they are distributed in
// place by a linear map of `row` (monotonic, as in sortCandidates) and each
// sub-bin of many entries is sorted alike, at most `depth` times more in
// one row (then by comparisons). Sub-bins of a few entries are left for an
// insertion pass: only their own entries are out of place. So bins of few
// distinct values, which comparisons sort slowly, cost a few passes; bins of
// fewer than distributedFrom entries are sorted by comparisons.
// `ends` holds heavyBins entries, reused at every level.
template <std::int32_t M>
void sortHeavyBin(Entry<M>* a, Index n, std::int32_t row, std::int32_t depth, const SortLimits& limits, Index* ends)
{
    double lo = a[0].x[row];
    double hi = lo;
    for (Index p = 1; p < n; ++p) {
        lo = a[p].x[row] < lo ? a[p].x[row] : lo;
        hi = a[p].x[row] > hi ? a[p].x[row] : hi;
    }
    if (!(lo < hi)) {
        if (row + 1 < M)
            sortHeavyBin(a, n, row + 1, limits.heavyDepth, limits, ends);
        return;
    }
    Index bins = 2;
    while (bins < n && bins < heavyBins)
        bins *= 2;
    const front::BinMap map{lo, static_cast<double>(bins) / (hi - lo), bins};
    if (n < limits.distributedFrom || depth <= 0 || !map.usable()) {
        std::sort(a, a + n, EntryLess<M>());
        return;
    }
    auto bin = [map, row](const Entry<M>& e) { return map(e.x[row]); };
    front::distributeBy(a, 0, n, bins, bin, ends);
    // The sub-bins lie in order, each a run of one bin.
    Index start = 0;
    while (start < n) {
        const Index b = bin(a[start]);
        Index end = start + 1;
        while (end < n && bin(a[end]) == b)
            ++end;
        if (end - start >= limits.heavyFrom)
            sortHeavyBin(a + start, end - start, row, depth - 1, limits, ends);
        start = end;
    }
}

// Sorts the columns j whose ranks[j] is 0 into sorted[0, n), n of them, in
// lexicographic order; ranks[j] is 0 for a NaN-free column and anything
// positive for the others, the values [lo, hi] of row 0 among the NaN-free
// ones (and [lo1, hi1] of row 1, where entries may hold row 1 first). Leaves
// ranks[] of NaN-free columns negative; `counts` holds sortCounts(n) entries.
//
// Bins come in order of row 0, so an entry is out of place only among the
// entries of its bin: after the heavy bins are sorted on their own, one
// insertion sort over all entries moves each within its bin, and costs one
// comparison per entry where the bins hold one or two.
template <std::int32_t M>
void sortCandidates(std::int32_t N, ColumnMatrix objectives, std::int32_t* ranks, Index n, double lo, double hi,
                    Entry<M>* sorted, Index* counts, const SortLimits& limits = SortLimits(), double lo1 = 0.0,
                    double hi1 = 0.0)
{
    // Entries hold the rows from row `first` on, then those before it.
    auto place = [objectives](Entry<M>& e, std::int32_t j, std::int32_t first = 0) {
        const double* x = columnOf(objectives, M, j);
        for (std::int32_t k = 0; k < M; ++k)
            e.x[k] = x[k + first < M ? k + first : k + first - M];
        e.j = j;
    };
    Index ends[heavyBins];
    const Index bins = sortBins(n, limits.mostBins);
    if (n < limits.binnedFrom || !(lo < hi)) {
        Index p = 0;
        for (std::int32_t j = 0; j < N; ++j) {
            if (ranks[j] == 0) {
                place(sorted[p++], j);
                ranks[j] = -1;
            }
        }
        if (n >= limits.binnedFrom)
            sortHeavyBin(sorted, n, 0, limits.heavyDepth, limits, ends);
        insertionSort(sorted, n);
        return;
    }
    // Linear bins first, each column's kept in ranks[]. Where the bin of the
    // value nearest 0 holds an eighth of the entries or more (row 0 clustered
    // there, or spread over decades: 566 of 1000 on nsga2-zdt4-M2-P1000-pop-
    // g10), other maps are counted beside them and taken where their counts'
    // squares (about what sorting the bins costs) add up to less: with two
    // rows ([lo1, hi1] row 1's range; no order of the rows changes a front)
    // row 1's linear bins, which often spread what row 0 clusters (ZDT6 holds
    // half a population within 10^-6 of its least row 0), and, where theirs
    // exceed twice the 2 n or less of an even spread, row 0's order bits,
    // finer near 0. Heavy bins elsewhere, such as an archive's repeats, cost no
    // second count: counting it whenever some bin held 17 took moead-dtlz5-M3-
    // P100-archive from 326 to 410 us (optimiser_fronts, taskset -c 6). A
    // sample of 16 columns in place of counts chose the order bits on nsga2-
    // zdt4-M2-P100-pop-g250 and took 1.35 us where linear bins take 0.72. The
    // order bits are usable whenever lo < hi, the linear bins not where hi -
    // lo overflows.
    const front::BinMap linear{lo, static_cast<double>(bins) / (hi - lo), bins};
    const std::uint64_t bitsLo = front::orderBits(lo);
    const front::BinMap onBits{lo, static_cast<double>(bins) / static_cast<double>(front::orderBits(hi) - bitsLo), bins,
                               true, bitsLo};
    auto squares = [bins](const Index* c) {
        return std::transform_reduce(c + 1, c + bins + 1, std::int64_t{0}, std::plus<>(),
                                     [](Index v) { return std::int64_t{v} * v; });
    };
    Index* start = counts + bins + 1;
    const bool linearUsable = linear.usable();
    if (linearUsable) {
        std::fill_n(counts, bins + 1, 0);
        for (std::int32_t j = 0; j < N; ++j) {
            if (ranks[j] == 0) {
                const Index b = linear(columnOf(objectives, M, j)[0]);
                ranks[j] = -1 - b;
                ++counts[b + 1];
            }
        }
    }
    const bool heavy =
        !linearUsable || counts[linear(std::clamp(0.0, lo, hi)) + 1] >= std::max(limits.heavyFrom, n / 8);
    // Counts each entry's bin of `map` in `row` into c[1..bins]; their squares.
    auto countBy = [&](Index* c, const front::BinMap& map, std::int32_t row) {
        std::fill_n(c, bins + 1, 0);
        for (std::int32_t j = 0; j < N; ++j)
            if (ranks[j] <= 0)
                ++c[map(columnOf(objectives, M, j)[row]) + 1];
        return squares(c);
    };
    const front::BinMap second{lo1, static_cast<double>(bins) / (hi1 - lo1), bins};
    Index* other = counts + 2 * (bins + 1);
    const std::int64_t otherCost = heavy && second.usable() ? countBy(other, second, 1) : INT64_MAX;
    const std::int64_t bitsCost = heavy && otherCost > 4 * std::int64_t{n} ? countBy(start, onBits, 0) : INT64_MAX;
    const std::int64_t linearCost = linearUsable ? (heavy ? squares(counts) : 0) : INT64_MAX;
    const std::int32_t first = otherCost < std::min(bitsCost, linearCost) ? 1 : 0;
    const bool useBits = !first && bitsCost < linearCost;
    start = first ? other : useBits ? start : counts;
    // The running start in a register: read back from the array, each step
    // would wait for the store before it.
    Index largest = 0;
    Index total = 0;
    for (Index b = 1; b <= bins; ++b) {
        largest = std::max(largest, start[b]);
        total += start[b];
        start[b] = total;
    }
    // start[b] is the start of bin b; placing moves it to the bin's end (a
    // loop per map: a select would compute every map's bin).
    auto placeAll = [&](auto bin, auto from) {
        for (std::int32_t j = 0; j < N; ++j) {
            if (ranks[j] <= 0) {
                place(sorted[start[bin(columnOf(objectives, M, j), j)]++], j, from);
                ranks[j] = -1;
            }
        }
    };
    if (first == 1)
        placeAll([second](const double* x, std::int32_t) { return second(x[1]); }, std::integral_constant<int, 1>());
    else if (useBits)
        placeAll([onBits](const double* x, std::int32_t) { return onBits(x[0]); }, std::integral_constant<int, 0>());
    else
        placeAll([ranks](const double*, std::int32_t j) { return -1 - ranks[j]; }, std::integral_constant<int, 0>());
    if (largest >= limits.heavyFrom) {
        Index begin = 0;
        for (Index b = 0; b < bins; ++b) {
            if (start[b] - begin >= limits.heavyFrom)
                sortHeavyBin(sorted + begin, start[b] - begin, 0, limits.heavyDepth, limits, ends);
            begin = start[b];
        }
    }
    insertionSort(sorted, n);
}

} // namespace ranking

#endif
