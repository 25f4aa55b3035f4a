// The many-row scratch path's signature filter: the candidates in order of
// row sum, each tested against the columns kept so far, where a pair is
// ruled out by a few word operations before any value is compared.
//
// Each row's values are cut into LEVELS levels by LEVELS - 1 thresholds
// (values of a sample of the candidates, sorted): the level of a value is
// the number of thresholds <= it. For every row k and level l a bit set
// over the kept columns holds those whose level in row k is at most l; the
// kept columns that can dominate a candidate are then the AND, over the
// rows, of the sets at the candidate's levels, 64 kept columns a word. Only
// those get the full test.
//
// Exactness: only ordered comparisons decide. A level counts thresholds
// <= the value, so a <= b gives level(a) <= level(b) (-0 and +0 share their
// level, and NaN columns never reach this path), and a column outside the
// AND really cannot dominate the candidate; every pair inside it is decided
// by `dominates`, strict in some row, so equal columns never dominate each
// other. Row sums order the candidates so that a column's dominators come
// before it (see filterByBlocks), and anything dominated is dominated by a
// front column, which is kept before it.
#ifndef CONEFRONT_FRONT_SIGNATURES_H
#define CONEFRONT_FRONT_SIGNATURES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "column_matrix.h"
#include "front_boxes.h"
#include "front_comparisons.h"
#include "front_presort.h"
#include "scratch_layout.h"

namespace front {

// Levels a row is cut into (a power of two).
constexpr std::int32_t LEVELS = 32;

// Thresholds are drawn from an eighth of the candidates, at least a
// quarter of this many and at most this many (their sorts cost much of a
// small call).
constexpr Index SIGNATURE_SAMPLE = 1024;

// Words a set takes for `count` kept columns.
inline std::size_t signatureWords(Index count) { return (static_cast<std::size_t>(count) + 63) / 64; }

// Bytes of the signature filter over `count` candidates of M rows, after at
// most alignof(double) bytes of padding: the sort keys, twice, and their
// bins; in their place the bit sets and the thresholds.
inline std::size_t signatureBytes(Index count, std::int32_t M)
{
    const auto m = static_cast<std::size_t>(M);
    const auto n = static_cast<std::size_t>(count);
    const std::size_t bits = m * LEVELS * signatureWords(count) * sizeof(std::uint64_t);
    const std::size_t keys = 2 * n * sizeof(SumKeyed) + n * sizeof(Index);
    return alignof(double) + std::max(bits + m * (LEVELS - 1) * sizeof(double), keys);
}

// The position of the highest set bit of a nonzero word.
inline std::int32_t highestBit(std::uint64_t word)
{
#if defined(__GNUC__)
    return 63 - __builtin_clzll(word);
#else
    std::int32_t b = 0;
    while (word >>= 1)
        ++b;
    return b;
#endif
}

// The levels of column x in every row (row k's sorted thresholds at
// t[k * (LEVELS - 1)]): how many thresholds are <= the value, by searches
// of fixed steps, all rows a step at a time so that their loads overlap.
inline void levelsOf(std::int32_t M, const double* t, const double* x, std::int32_t* levels)
{
    for (std::int32_t k = 0; k < M; ++k)
        levels[k] = 0;
    for (std::int32_t step = LEVELS / 2; step > 0; step /= 2)
        for (std::int32_t k = 0; k < M; ++k)
            levels[k] += t[k * (LEVELS - 1) + levels[k] + step - 1] <= x[k] ? step : 0;
}

// Candidates front[0, count), NaN-free, distinct, in any order; `work`
// holds signatureBytes(count, M). Leaves the front in front[0, f) and
// returns f, `decided` true. With a budget (not negative), it stops before
// a candidate once the words it ANDed pass that budget: then front[0, f)
// holds the columns kept so far, all of the front, front[f, returned) the
// undecided rest, and `decided` is false.
// Budgeted tells at compile time whether a budget is given, so that the
// filter without one counts nothing.
template <bool Budgeted>
Index filterBySignaturesWith(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front, void* work,
                             bool& decided, std::int64_t budget)
{
    unsigned char* const aligned = alignedFor<double>(work);

    // In order of row sum, by bins of the sums.
    auto* keyed = reinterpret_cast<SumKeyed*>(aligned);
    SumKeyed* out = keyed + count;
    for (Index p = 0; p < count; ++p)
        keyed[p] = {sumKey(M, columnOf(objectives, M, front[p])), front[p]};
    const SumKeyed* sorted = binnedSort(keyed, out, count, reinterpret_cast<Index*>(out + count),
                                        [](const SumKeyed& e) { return e.sum; }, SumOrder{M, objectives});
    for (Index p = 0; p < count; ++p)
        front[p] = sorted[p].column;

    // Word w of the set of row k and level l at bits[(k * LEVELS + l) *
    // words + w]: a scan over one set reads it in sequence.
    auto* bits = reinterpret_cast<std::uint64_t*>(aligned);
    const auto words = static_cast<std::ptrdiff_t>(signatureWords(count));
    const auto sets = static_cast<std::ptrdiff_t>(M) * LEVELS;

    // Each row's thresholds, after the sets: evenly spaced order statistics
    // of an evenly spread sample (sorted in the room of the sets).
    double* thresholds = reinterpret_cast<double*>(bits + sets * words);
    const Index pick = std::min(count, std::max(SIGNATURE_SAMPLE / 4, std::min(count / 8, SIGNATURE_SAMPLE)));
    const Index stride = count / pick;
    auto* sample = reinterpret_cast<double*>(bits);
    for (std::int32_t k = 0; k < M; ++k) {
        for (Index i = 0; i < pick; ++i)
            sample[i] = columnOf(objectives, M, front[i * stride])[k];
        std::sort(sample, sample + pick);
        double* t = thresholds + static_cast<std::ptrdiff_t>(k) * (LEVELS - 1);
        for (std::int32_t i = 0; i < LEVELS - 1; ++i)
            t[i] = sample[static_cast<std::int64_t>(i + 1) * pick / LEVELS];
    }

    Index kept = 0;
    std::int32_t levels[BOX_MAX_ROWS];
    auto keep = [&](std::int32_t j) {
        const std::ptrdiff_t w = kept / 64;
        const std::uint64_t bit = std::uint64_t(1) << (kept % 64);
        if (kept % 64 == 0)
            for (std::ptrdiff_t s = 0; s < sets; ++s)
                bits[s * words + w] = 0;
        for (std::int32_t k = 0; k < M; ++k)
            for (std::int32_t l = levels[k]; l < LEVELS; ++l)
                bits[(k * LEVELS + l) * words + w] |= bit;
        front[kept++] = j;
    };
    const std::uint64_t* at[BOX_MAX_ROWS];
    std::int64_t anded = 0;
    decided = true;
    for (Index p = 0; p < count; ++p) {
        if (Budgeted && anded > budget) {
            std::memmove(front + kept, front + p, static_cast<std::size_t>(count - p) * sizeof(std::int32_t));
            decided = false;
            return kept + (count - p);
        }
        const std::int32_t j = front[p];
        const double* x = columnOf(objectives, M, j);
        levelsOf(M, thresholds, x, levels);
        for (std::int32_t k = 0; k < M; ++k)
            at[k] = bits + (static_cast<std::ptrdiff_t>(k) * LEVELS + levels[k]) * words;
        bool dominated = false;
        const auto used = static_cast<std::ptrdiff_t>(signatureWords(kept));
        // The newest words first: a dominator's sum is near the candidate's.
        for (std::ptrdiff_t w = used - 1; w >= 0 && !dominated; --w) {
            if (Budgeted)
                ++anded;
            std::uint64_t may = at[0][w];
            for (std::int32_t k = 1; k < M; ++k)
                may &= at[k][w];
            while (may != 0) {
                const std::int32_t b = highestBit(may);
                if (dominates(M, columnOf(objectives, M, front[w * 64 + b]), x)) {
                    dominated = true;
                    break;
                }
                may &= ~(std::uint64_t(1) << b);
            }
        }
        if (!dominated)
            keep(j);
    }
    return kept;
}

inline Index filterBySignatures(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front,
                                void* work, bool& decided, std::int64_t budget = -1)
{
    return budget >= 0 ? filterBySignaturesWith<true>(M, objectives, count, front, work, decided, budget)
                       : filterBySignaturesWith<false>(M, objectives, count, front, work, decided, budget);
}

} // namespace front

#endif
