// The start of divide and conquer: the NaN-free columns sorted
// lexicographically into groups of equal columns.
//
// In lexicographic order every column that dominates x comes before x (it
// is no larger in row 0, and where row 0 ties the first row that differs is
// smaller in it). A group reached before x differs from x (equal columns
// form one group: they share a front and never dominate each other) and has
// y[0] <= x[0], so it dominates x exactly when it is no larger in rows
// 1..M - 1.
#ifndef CONEFRONT_RANK_GROUPS_H
#define CONEFRONT_RANK_GROUPS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_presort.h"
#include "rank_fronts.h"
#include "rank_sweep.h"
#include "scratch_layout.h"

namespace ranking {

using front::Index;

// Scratch of the start's own sort with four rows, after at most
// alignof(Entry<4>) bytes of padding: the candidates' rows beside their
// numbers and the sort's bin counts; none for other counts of rows, which
// sort the numbers in place. The paths lend it the room of arrays they
// fill only once the groups are known. At most 56 N + 16 bytes (sortCounts
// is at most 4 N + 2).
inline std::size_t groupSortBytes(std::int32_t N, std::int32_t M)
{
    if (M != 4)
        return 0;
    return alignof(Entry<4>) + static_cast<std::size_t>(N) * sizeof(Entry<4>)
           + static_cast<std::size_t>(sortCounts(N)) * sizeof(Index);
}

// The start of the many-row paths: NaN columns go to front 1 (counted
// in the tally), the others' numbers to numbers[0, n) sorted
// lexicographically; group g of equal columns is numbers[starts[g],
// starts[g + 1]). Returns the number of groups. numbers and starts hold
// N + 1 entries; `sorting` holds groupSortBytes(N, M) bytes. With four rows
// the candidates are sorted as the sweeps sort theirs (bins of row 0, then
// comparisons: 0.4 to 0.5 of the time of sorting their numbers at 10^3
// columns), else their numbers by frontmark's presort; either order is the
// lexicographic one, and equal columns, one group, may come in any order.
inline Index sortIntoGroups(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                            Index* numbers, Index* starts, Tally& tally, unsigned char* sorting)
{
    Index candidates = 0;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (std::int32_t j = 0; j < N; ++j) {
        const double* x = columnOf(objectives, M, j);
        if (front::hasNaN(M, x)) {
            ranks[j] = 1;
            continue;
        }
        numbers[candidates++] = j;
        ranks[j] = M == 4 ? 0 : UNRANKED;
        lo = x[0] < lo ? x[0] : lo;
        hi = x[0] > hi ? x[0] : hi;
    }
    if (candidates < N)
        tally.add(1, N - candidates);
    if (candidates == 0)
        return 0;
    Index groups = 0;
    if (M == 4) {
        unsigned char* at = alignedFor<Entry<4>>(sorting);
        Entry<4>* sorted = take<Entry<4>>(at, static_cast<std::size_t>(N));
        Index* counts = take<Index>(at, static_cast<std::size_t>(sortCounts(N)));
        sortCandidates<4>(N, objectives, ranks, candidates, lo, hi, sorted, counts);
        for (Index p = 0; p < candidates; ++p) {
            numbers[p] = sorted[p].j;
            ranks[sorted[p].j] = UNRANKED;
            if (p == 0 || !front::sameValues(4, sorted[p].x, sorted[p - 1].x))
                starts[groups++] = p;
        }
        starts[groups] = candidates;
        return groups;
    }
    front::sortLexicographic(N, M, objectives, candidates, numbers);
    for (Index p = 0; p < candidates; ++p)
        if (p == 0
            || !front::sameValues(M, columnOf(objectives, M, numbers[p]), columnOf(objectives, M, numbers[p - 1])))
            starts[groups++] = p;
    starts[groups] = candidates;
    return groups;
}

} // namespace ranking

#endif
