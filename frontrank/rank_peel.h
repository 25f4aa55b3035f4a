// Ranking by peeling: with scratch, markFirstFront on what is left, front
// after front, on a budget, then divide and conquer on what it leaves;
// without scratch, pairwise comparisons in the result vector.
#ifndef CONEFRONT_RANK_PEEL_H
#define CONEFRONT_RANK_PEEL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "front_comparisons.h"
#include "mark_first_front.h"
#include "rank_divide.h"
#include "rank_fronts.h"
#include "rank_tuning.h"
#include "scratch_layout.h"

namespace ranking {

using front::Index;

// Scratch of the peeling path, after at most alignof(double) bytes of
// padding: a copy of the candidates (N M doubles), their column numbers and
// the marks of markFirstFront (N each), then the larger of the scratch
// markFirstFront advises for N columns (its own copy, in the order it reads
// it) and divide and conquer's.
inline std::size_t peelScratchBytes(std::int32_t N, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(N);
    return alignof(double) + n * static_cast<std::size_t>(M) * sizeof(double) + 2 * n * sizeof(Index)
           + std::max(frontScratchAdvised(N, M), divideScratchBytes(N, M));
}

// Each front costs a first-front filter over what is left, which on many
// small fronts adds up to N^2. So once the filters have looked at more than
// B N columns, B the bits of N (about log2 N: divide and conquer's sort
// alone compares that much), or two fronts in a row have held fewer than B
// columns (a chain, where each filter ranks next to nothing), what is left
// goes to divide and conquer, whose fronts there continue the ones peeled.
// A tuning.peelBudget of 0 or more sets B N as the budget and leaves out
// the second test.
inline Index rankByPeeling(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count,
                           void* scratch, const RankTuning& tuning = RankTuning())
{
    unsigned char* at = alignedFor<double>(scratch);
    double* block = take<double>(at, static_cast<std::size_t>(N) * static_cast<std::size_t>(M));
    Index* numbers = take<Index>(at, static_cast<std::size_t>(N));
    std::int32_t* marks = take<std::int32_t>(at, static_cast<std::size_t>(N));
    // What is left shrinks, and so does the scratch markFirstFront needs.
    const std::size_t markBytes = frontScratchAdvised(N, M);
    void* markScratch = markBytes > 0 ? at : nullptr;

    // Front 1 is markFirstFront's kept set of the matrix itself (the NaN
    // columns among it), ranked whatever count is (>= 1); only the columns
    // behind it are copied, so data on one front is never copied.
    markFirstFrontWithScratch(N, M, objectives, marks, markScratch, markBytes);
    Index left = 0;
    for (std::int32_t j = 0; j < N; ++j) {
        if (marks[j] != NO_COLUMN) {
            ranks[j] = 1;
            continue;
        }
        std::copy_n(columnOf(objectives, M, j), M, block + static_cast<std::ptrdiff_t>(left) * M);
        numbers[left++] = j;
        ranks[j] = UNRANKED;
    }
    Index ranked = N - left;
    Index k = 1;
    Index bits = 0;
    for (std::int32_t n = N; n > 0; n /= 2)
        ++bits;
    const std::int64_t budget = (tuning.peelBudget < 0 ? bits : tuning.peelBudget) * std::int64_t{N};
    // Fronts in a row of fewer than `bits` columns; never counted up to 2
    // where the budget is set.
    const Index step = tuning.peelBudget < 0 ? 1 : 0;
    Index small = N - left < bits ? step : 0;
    std::int64_t looked = N;
    while (left > 0 && ranked < count) {
        if (looked > budget || small >= 2) {
            const Index last = rankByDivide(left, M, block, marks, count - ranked, at, tuning);
            for (Index p = 0; p < left; ++p)
                ranks[numbers[p]] = marks[p] != UNRANKED ? k + marks[p] : UNRANKED;
            return k + last;
        }
        looked += left;
        ++k;
        markFirstFrontWithScratch(left, M, block, marks, frontScratchAdvised(left, M) > 0 ? markScratch : nullptr,
                                  markBytes);
        Index kept = 0;
        for (Index p = 0; p < left; ++p) {
            if (marks[p] != NO_COLUMN) {
                ranks[numbers[p]] = k;
                continue;
            }
            if (kept != p) {
                std::copy_n(block + static_cast<std::ptrdiff_t>(p) * M, M,
                            block + static_cast<std::ptrdiff_t>(kept) * M);
                numbers[kept] = numbers[p];
            }
            ++kept;
        }
        small = left - kept < bits ? small + step : 0;
        ranked += left - kept;
        left = kept;
    }
    return k;
}

// Without scratch: front 1 by markFirstFront (which needs none), then
// peeling by pairwise comparisons, the result vector holding the state:
// ranks[j] is 0 while column j is unranked. In round k a column joins front
// k when no column of rank 0 or k dominates it; a column that joined in this
// round still counts as a possible dominator, so the round sees exactly the
// columns outside fronts 1..k - 1. NaN columns are in front 1, so every
// column compared later is NaN-free.
inline Index rankPairwise(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count)
{
    markFirstFront(N, M, objectives, ranks);
    Index ranked = 0;
    for (std::int32_t j = 0; j < N; ++j) {
        ranks[j] = ranks[j] != NO_COLUMN ? 1 : 0;
        ranked += ranks[j];
    }
    Index k = 1;
    while (ranked < count && ranked < N) {
        ++k;
        for (std::int32_t i = 0; i < N; ++i) {
            if (ranks[i] != 0)
                continue;
            const double* x = columnOf(objectives, M, i);
            bool dominated = false;
            for (std::int32_t j = 0; j < N && !dominated; ++j)
                dominated =
                    (ranks[j] == 0 || (ranks[j] == k && j != i)) && front::dominates(M, columnOf(objectives, M, j), x);
            if (!dominated) {
                ranks[i] = k;
                ++ranked;
            }
        }
    }
    for (std::int32_t j = 0; j < N; ++j)
        if (ranks[j] == 0)
            ranks[j] = UNRANKED;
    return k;
}

} // namespace ranking

#endif
