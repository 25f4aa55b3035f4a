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
#include "front_rows.h"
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

// Candidates whose levels are found together, before their scans.
constexpr Index SIGNATURE_CHUNK = 1024;

// Bytes of the signature filter over `count` candidates of M rows, after at
// most alignof(double) bytes of padding: the sort keys, twice, and their
// bins; in their place the bit sets, the thresholds and the levels of a
// chunk of candidates (of all, when fewer), a byte a row.
inline std::size_t signatureBytes(Index count, std::int32_t M)
{
    const auto m = static_cast<std::size_t>(M);
    const auto n = static_cast<std::size_t>(count);
    const std::size_t bits = m * LEVELS * signatureWords(count) * sizeof(std::uint64_t);
    const std::size_t levels = static_cast<std::size_t>(std::min(count, SIGNATURE_CHUNK)) * m;
    const std::size_t keys = 2 * n * sizeof(SumKeyed) + n * sizeof(Index);
    return alignof(double) + std::max(bits + m * (LEVELS - 1) * sizeof(double) + levels, keys);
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

// Word q of LEVEL_MASKS + LEVELS - l has every bit set when q >= l, none
// otherwise: a column of level l joins the sets of levels l and above
// without a branch on l.
alignas(64) inline constexpr std::uint64_t LEVEL_MASKS[2 * LEVELS] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull,
    ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull};

// Where the filter's parts lie in its scratch.
struct SignatureRoom {
    std::uint64_t* bits;     // set (row k, level l) at bits[(k * LEVELS + l) * words]
    std::ptrdiff_t words;    // words of a set
    const double* t;         // row k's sorted thresholds at t[k * (LEVELS - 1)]
    std::uint8_t* levels;    // a chunk's levels, candidate i of it at levels[i * M]
};

// Puts the candidates front[0, count) in order of row sum (by bins of the
// sums) and draws each row's thresholds: evenly spaced order statistics of
// an evenly spread sample, sorted in the room of the sets.
inline SignatureRoom prepareSignatures(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front,
                                       void* work)
{
    unsigned char* const aligned = alignedFor<double>(work);
    auto* keyed = reinterpret_cast<SumKeyed*>(aligned);
    SumKeyed* out = keyed + count;
    for (Index p = 0; p < count; ++p)
        keyed[p] = {sumKey(M, columnOf(objectives, M, front[p])), front[p]};
    const SumKeyed* sorted = binnedSort(keyed, out, count, reinterpret_cast<Index*>(out + count),
                                        [](const SumKeyed& e) { return e.sum; }, SumOrder{M, objectives});
    for (Index p = 0; p < count; ++p)
        front[p] = sorted[p].column;

    SignatureRoom room;
    room.bits = reinterpret_cast<std::uint64_t*>(aligned);
    room.words = static_cast<std::ptrdiff_t>(signatureWords(count));
    // The thresholds after the sets, the levels after them.
    double* const t = reinterpret_cast<double*>(room.bits + static_cast<std::ptrdiff_t>(M) * LEVELS * room.words);
    room.t = t;
    room.levels = reinterpret_cast<std::uint8_t*>(t + static_cast<std::ptrdiff_t>(M) * (LEVELS - 1));

    const Index pick = std::min(count, std::max(SIGNATURE_SAMPLE / 4, std::min(count / 8, SIGNATURE_SAMPLE)));
    const Index stride = count / pick;
    auto* sample = reinterpret_cast<double*>(room.bits);
    for (std::int32_t k = 0; k < M; ++k) {
        for (Index i = 0; i < pick; ++i)
            sample[i] = columnOf(objectives, M, front[i * stride])[k];
        std::sort(sample, sample + pick);
        for (std::int32_t i = 0; i < LEVELS - 1; ++i)
            t[k * (LEVELS - 1) + i] = sample[static_cast<std::int64_t>(i + 1) * pick / LEVELS];
    }
    return room;
}

// The levels of candidates front[first, first + n) into room.levels: how
// many thresholds are <= the value, by searches of fixed steps without
// branches.
inline void findLevels(std::int32_t M, ColumnMatrix objectives, const std::int32_t* front, Index first, Index n,
                       const SignatureRoom& room)
{
    for (Index i = 0; i < n; ++i) {
        const double* x = columnOf(objectives, M, front[first + i]);
        std::uint8_t* l = room.levels + static_cast<std::ptrdiff_t>(i) * M;
        for (std::int32_t k = 0; k < M; ++k) {
            const double* t = room.t + k * (LEVELS - 1);
            std::int32_t level = 0;
            for (std::int32_t step = LEVELS / 2; step > 0; step /= 2)
                level += step & -static_cast<std::int32_t>(t[level + step - 1] <= x[k]);
            l[k] = static_cast<std::uint8_t>(level);
        }
    }
}

// Candidates front[0, count), NaN-free, distinct, in any order; `work`
// holds signatureBytes(count, M). Leaves the front in front[0, f) and
// returns f, `decided` true. With a budget (not negative), it stops before
// a candidate once the words it ANDed and the full tests it made (each
// counted as a word) pass that budget, or, with a window
// w > 0, at the end of every w candidates, once they and the rest's at the
// rate of the last w would: then front[0, f) holds the columns kept
// so far, all of the front, front[f, returned) the undecided rest, and
// `decided` is false. (Where the front is large the rate keeps growing, and
// the window gives up long before the budget runs out.)
// Budgeted tells at compile time whether a budget is given, so that the
// filter without one counts nothing; Rows, when not 0, is M known at
// compile time, which lets every loop over the rows unroll.
template <bool Budgeted, std::int32_t Rows>
Index filterBySignaturesWith(std::int32_t rows, ColumnMatrix objectives, Index count, std::int32_t* front,
                             void* work, bool& decided, std::int64_t budget, Index window)
{
    const std::int32_t M = Rows > 0 ? Rows : rows;
    const SignatureRoom room = prepareSignatures(M, objectives, count, front, work);
    std::uint64_t* const bits = room.bits;
    const std::ptrdiff_t words = room.words;
    const std::ptrdiff_t sets = static_cast<std::ptrdiff_t>(M) * LEVELS;

    // The kept columns' sets are built a word at a time in `current`, for
    // the kept columns past the last full word, and copied to `bits` when
    // it fills.
    std::uint64_t current[(Rows > 0 ? Rows : BOX_MAX_ROWS) * LEVELS];
    for (std::ptrdiff_t s = 0; s < sets; ++s)
        current[s] = 0;
    Index kept = 0;
    const std::uint64_t* at[Rows > 0 ? Rows : BOX_MAX_ROWS];
    std::int64_t anded = 0;
    std::int64_t andedBefore = 0; // at the start of the window
    decided = true;
    for (Index p = 0; p < count; ++p) {
        bool stop = false;
        if (Budgeted) {
            stop = anded > budget;
            if (window > 0 && p > 0 && p % window == 0) {
                const double rate = static_cast<double>(anded - andedBefore) / static_cast<double>(window);
                stop |=
                    static_cast<double>(anded) + rate * static_cast<double>(count - p) > static_cast<double>(budget);
                andedBefore = anded;
            }
        }
        if (stop) {
            std::memmove(front + kept, front + p, static_cast<std::size_t>(count - p) * sizeof(std::int32_t));
            decided = false;
            return kept + (count - p);
        }
        if (p % SIGNATURE_CHUNK == 0)
            findLevels(M, objectives, front, p, std::min(SIGNATURE_CHUNK, count - p), room);
        const std::int32_t j = front[p];
        const double* x = columnOf(objectives, M, j);
        const std::uint8_t* l = room.levels + static_cast<std::ptrdiff_t>(p % SIGNATURE_CHUNK) * M;
        // True when a kept column of word w whose bit `may` has dominates x.
        auto tests = [&](std::uint64_t may, std::ptrdiff_t w) {
            while (may != 0) {
                if (Budgeted)
                    ++anded;
                const std::int32_t b = highestBit(may);
                if (dominates(M, columnOf(objectives, M, front[w * 64 + b]), x))
                    return true;
                may &= ~(std::uint64_t(1) << b);
            }
            return false;
        };
        // The newest words first: a dominator's sum is near the candidate's.
        std::ptrdiff_t w = kept / 64;
        bool dominated = false;
        if (kept % 64 != 0) {
            if (Budgeted)
                ++anded;
            std::uint64_t may = current[l[0]];
            for (std::int32_t k = 1; k < M; ++k)
                may &= current[k * LEVELS + l[k]];
            dominated = tests(may, w);
        }
        for (std::int32_t k = 0; k < M; ++k)
            at[k] = bits + (static_cast<std::ptrdiff_t>(k) * LEVELS + l[k]) * words;
        // Four words at a time, with one branch for the four; the first few
        // one at a time.
        for (; w >= 4 && !dominated; w -= 4) {
            if (Budgeted)
                anded += 4;
            std::uint64_t may[4];
            for (std::int32_t i = 0; i < 4; ++i)
                may[i] = at[0][w - 4 + i];
            for (std::int32_t k = 1; k < M; ++k)
                for (std::int32_t i = 0; i < 4; ++i)
                    may[i] &= at[k][w - 4 + i];
            if ((may[0] | may[1] | may[2] | may[3]) == 0)
                continue;
            for (std::int32_t i = 3; i >= 0 && !dominated; --i)
                dominated = tests(may[i], w - 4 + i);
        }
        for (; w > 0 && !dominated; --w) {
            if (Budgeted)
                ++anded;
            std::uint64_t may = at[0][w - 1];
            for (std::int32_t k = 1; k < M; ++k)
                may &= at[k][w - 1];
            dominated = tests(may, w - 1);
        }
        if (dominated)
            continue;
        const std::uint64_t bit = std::uint64_t(1) << (kept % 64);
        for (std::int32_t k = 0; k < M; ++k) {
            const std::uint64_t* from = LEVEL_MASKS + LEVELS - l[k];
            std::uint64_t* c = current + k * LEVELS;
            for (std::int32_t q = 0; q < LEVELS; ++q)
                c[q] |= bit & from[q];
        }
        front[kept++] = j;
        if (kept % 64 == 0)
            for (std::ptrdiff_t s = 0; s < sets; ++s) {
                bits[s * words + kept / 64 - 1] = current[s];
                current[s] = 0;
            }
    }
    return kept;
}

// Rows 4 to 10 are known at compile time, more at run time.
inline Index filterBySignatures(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front,
                                void* work, bool& decided, std::int64_t budget = -1, Index window = 0)
{
    return withRows(M, [&](auto rows) {
        return budget >= 0 ? filterBySignaturesWith<true, rows()>(M, objectives, count, front, work, decided,
                                                                  budget, window)
                           : filterBySignaturesWith<false, rows()>(M, objectives, count, front, work, decided,
                                                                   budget, window);
    });
}

} // namespace front

#endif
