// Front ranking. Columns holding a NaN are set aside in front 1 (they are
// never dominated and dominate nothing); the others are ranked by a path
// chosen by M:
//  - M = 1, 2, 3 (with scratch): the candidates' rows, copied with their
//    numbers, are sorted lexicographically (for M = 2 row 1 first where row 0
//    clusters and row 1 does not), so that a column's dominators come before
//    it; one sweep gives each group of equal columns its front, one more than
//    the highest among its dominators, by a binary search over the fronts so
//    far (where front k dominates x, so does front k - 1): for M = 2 by each
//    front's least row 1, for M = 3 by a staircase of its rows 1 and 2
//    (past a budget of steps moved, divide and conquer ranks them afresh).
//  - M >= 4 (with scratch), below smallBelow columns (a population): divide
//    and conquer (rank_divide.h), which builds no more than a sort.
//  - M >= 4 (with scratch), from there on: peeling: the first front of what
//    is left is marked by markFirstFront, its columns ranked and removed,
//    until the filters have looked at about N log2 N columns; what is left
//    then goes to divide and conquer (rank_divide.h), which ranks it in
//    O(N log^(M-1) N) whatever the number of fronts.
//  - Without scratch: front 1 by markFirstFront, then peeling by pairwise
//    comparisons, the result vector holding the state.
// Early stop: the fronts are counted as they fill. Once fronts 1..k already
// hold `count` columns, no front beyond k is ranked, so a column found to
// lie beyond k is left unranked at once, and later fronts are neither opened
// nor searched (sweeps of one and three rows), or not peeled at all
// (peeling); the two-row sweep and divide and conquer rank what they are
// given whole, then stop. rank_tuning.h tables
// the paths, their regimes and their bounds.
#include "rank_fronts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "rank_divide.h"
#include "rank_groups.h"
#include "rank_peel.h"
#include "rank_sweep.h"
#include "rank_tuning.h"

namespace {

using ranking::Index;
using ranking::rankByDivide;
using ranking::rankByPeeling;
using ranking::rankBySweep;
using ranking::rankPairwise;

// Ranks the fronts; scratch is null or holds rankScratchBytes(N, M) bytes.
Index rank(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count, void* scratch,
           const RankTuning& tuning)
{
    if (N <= 0)
        return 0;
    if (count <= 0) {
        for (std::int32_t j = 0; j < N; ++j)
            ranks[j] = UNRANKED;
        return 0;
    }
    // Without rows no column dominates another, and a single column is never
    // dominated; neither case reads an element.
    if (M <= 0 || N == 1) {
        for (std::int32_t j = 0; j < N; ++j)
            ranks[j] = 1;
        return 1;
    }
    if (scratch == nullptr)
        return rankPairwise(N, M, objectives, ranks, count);
    if (M <= 3) {
        const Index fronts = M == 1   ? rankBySweep<1>(N, objectives, ranks, count, scratch)
                             : M == 2 ? rankBySweep<2>(N, objectives, ranks, count, scratch)
                                      : rankBySweep<3>(N, objectives, ranks, count, scratch, tuning.sweepMoves);
        return fronts >= 0 ? fronts : rankByDivide(N, M, objectives, ranks, count, scratch, tuning);
    }
    using Path = RankTuning::ManyRows;
    if (tuning.manyRows == Path::Divide || (tuning.manyRows == Path::Choose && N < tuning.smallBelow))
        return rankByDivide(N, M, objectives, ranks, count, scratch, tuning);
    if (tuning.manyRows == Path::Peel) {
        RankTuning unlimited = tuning;
        unlimited.peelBudget = INT32_MAX;
        return rankByPeeling(N, M, objectives, ranks, count, scratch, unlimited);
    }
    return rankByPeeling(N, M, objectives, ranks, count, scratch, tuning);
}

} // namespace

std::size_t rankScratchBytes(std::int32_t N, std::int32_t M)
{
    if (N < 2 || M < 1)
        return 0;
    if (M <= 3)
        return M == 1   ? ranking::sweepScratchBytes<1>(N)
               : M == 2 ? ranking::sweepScratchBytes<2>(N)
                        : std::max(ranking::sweepScratchBytes<3>(N), ranking::divideScratchBytes(N, M));
    // A copy of the matrix; none when its size could not be addressed.
    if (static_cast<std::uint64_t>(N) * static_cast<std::uint64_t>(M) > (std::uint64_t(1) << 40))
        return 0;
    return ranking::peelScratchBytes(N, M);
}

std::int32_t rankFronts(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                        std::int32_t count)
{
    return rank(N, M, objectives, ranks, count, nullptr, RankTuning());
}

std::int32_t rankFrontsTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                             std::int32_t count, void* scratch, std::size_t scratchBytes, const RankTuning& tuning)
{
    const std::size_t needed = rankScratchBytes(N, M);
    return rank(N, M, objectives, ranks, count,
                needed > 0 && scratch != nullptr && scratchBytes >= needed ? scratch : nullptr, tuning);
}

std::int32_t rankFrontsWithScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                                   std::int32_t count, void* scratch, std::size_t scratchBytes)
{
    return rankFrontsTuned(N, M, objectives, ranks, count, scratch, scratchBytes, RankTuning());
}
