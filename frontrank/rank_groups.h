// The start shared by the many-row paths, the NaN-free columns sorted
// lexicographically into groups of equal columns, and the blocks: each
// group's front found by a binary search over the fronts built so far
// (X. Zhang, Y. Tian, R. Cheng and Y. Jin, "An efficient approach to
// nondominated sorting for evolutionary multiobjective optimization", IEEE
// TEVC 19(2), 2015), the path of small sets, where it needs no set-up
// beyond the sort.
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
// fill only once the groups are known. At most 48 N + 12 bytes (sortCounts
// is at most 2 N + 1).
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

// Group g gets front r when r is within the stop (ranks and tally), or is
// left out; returns whether it is within.
inline bool giveFront(Index g, Index r, const Index* numbers, const Index* starts, std::int32_t* ranks, Tally& tally)
{
    if (r > tally.limit)
        return false;
    tally.add(r, starts[g + 1] - starts[g]);
    for (Index p = starts[g]; p < starts[g + 1]; ++p)
        ranks[numbers[p]] = r;
    return true;
}

// The blocks: a group's front is found by a binary search over the fronts
// built so far, asking of each whether one of its groups is below x in every
// row after row 0. "Front k holds a dominator of x" is monotone in k (a
// dominator in front k has a dominator in front k - 1, which dominates x
// too), so x lies in the first front that holds none. A group beyond the
// stop joins no front: what it dominates has dominators in every front up
// to the stop, so its search ends beyond the stop too.

// Groups of a front are tested this many at a time, without branches.
constexpr Index LANES = 4;

// Front k lies in a room of capacity[k] groups at pool + start[k], row r
// (1 <= r < M) at (r - 1) capacity[k] from there, its groups in entries
// [0, size[k]) of every row in the order they joined; the other entries hold
// NaN, which no ordered comparison passes. A full room moves to twice its
// capacity at the top of the pool. Rooms start at LANES groups, so each
// front's rooms add up to less than four times its groups (or to LANES when
// it has one): 4 N (M - 1) doubles always suffice.
struct FrontRooms {
    double* pool;
    std::size_t* start;
    Index* size;
    Index* capacity;
    std::int32_t rows; // M - 1
    std::size_t top = 0;

    double* row(double* room, Index cap, std::int32_t r) const
    {
        return room + static_cast<std::size_t>(r) * static_cast<std::size_t>(cap);
    }

    // True when a group of front k is no larger than x in rows 1..M - 1 (x
    // points at row 1). The newest groups, nearest to x in row 0, first.
    bool holdsDominator(Index k, const double* x) const
    {
        const double* room = pool + start[k];
        const auto cap = static_cast<std::size_t>(capacity[k]);
        for (Index i = (size[k] - 1) / LANES * LANES; i >= 0; i -= LANES) {
            bool below[LANES];
            for (Index t = 0; t < LANES; ++t)
                below[t] = true;
            for (std::int32_t r = 0; r < rows; ++r) {
                const double* entries = room + static_cast<std::size_t>(r) * cap + static_cast<std::size_t>(i);
                for (Index t = 0; t < LANES; ++t)
                    below[t] &= entries[t] <= x[r];
            }
            bool any = false;
            for (Index t = 0; t < LANES; ++t)
                any |= below[t];
            if (any)
                return true;
        }
        return false;
    }

    // Room of `cap` groups at `room`: entries [from, to) of every row NaN.
    void clear(double* room, Index cap, Index from) const
    {
        for (std::int32_t r = 0; r < rows; ++r)
            std::fill(row(room, cap, r) + from, row(room, cap, r) + cap, std::numeric_limits<double>::quiet_NaN());
    }

    void open(Index k)
    {
        start[k] = top;
        size[k] = 0;
        capacity[k] = LANES;
        clear(pool + top, LANES, 0);
        top += static_cast<std::size_t>(LANES) * static_cast<std::size_t>(rows);
    }

    void insert(Index k, const double* x)
    {
        const Index cap = capacity[k];
        double* room = pool + start[k];
        if (size[k] == cap) {
            double* moved = pool + top;
            for (std::int32_t r = 0; r < rows; ++r)
                std::copy_n(row(room, cap, r), cap, row(moved, 2 * cap, r));
            clear(moved, 2 * cap, cap);
            start[k] = top;
            top += 2 * static_cast<std::size_t>(cap) * static_cast<std::size_t>(rows);
            capacity[k] = 2 * cap;
            room = moved;
        }
        for (std::int32_t r = 0; r < rows; ++r)
            row(room, capacity[k], r)[size[k]] = x[r];
        ++size[k];
    }
};

// Scratch of the blocks for N columns, after at most alignof(double) bytes
// of padding: the pool (4 N (M - 1) doubles), the rooms' starts, then N each
// of room sizes and capacities, and N + 1 each of column numbers, group
// starts and front sizes.
inline std::size_t blocksScratchBytes(std::int32_t N, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(N);
    return alignof(double) + 4 * n * static_cast<std::size_t>(M - 1) * sizeof(double) + n * sizeof(std::size_t)
           + 2 * n * sizeof(Index) + 3 * (n + 1) * sizeof(Index);
}

// M >= 4; scratch holds blocksScratchBytes(N, M) bytes. The number of
// groups of equal columns goes to *groupsFound when that is given.
inline Index rankByBlocks(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count,
                          void* scratch, Index* groupsFound = nullptr)
{
    static_assert(sizeof(std::size_t) % alignof(Index) == 0, "the counts after the starts stay aligned");
    unsigned char* at = alignedFor<double>(scratch);
    const auto n = static_cast<std::size_t>(N);
    FrontRooms rooms{};
    rooms.rows = M - 1;
    rooms.pool = take<double>(at, 4 * n * static_cast<std::size_t>(M - 1));
    rooms.start = take<std::size_t>(at, n);
    rooms.size = take<Index>(at, n);
    rooms.capacity = take<Index>(at, n);
    Index* numbers = take<Index>(at, n + 1);
    Index* starts = take<Index>(at, n + 1);
    Tally tally{take<Index>(at, n + 1), count};

    // The pool (96 N bytes with four rows) holds the start's sort.
    const Index groups =
        sortIntoGroups(N, M, objectives, ranks, numbers, starts, tally, reinterpret_cast<unsigned char*>(rooms.pool));
    if (groupsFound != nullptr)
        *groupsFound = groups;
    Index built = 0;
    for (Index g = 0; g < groups; ++g) {
        const double* x = columnOf(objectives, M, numbers[starts[g]]) + 1;
        Index lo = 0;
        Index hi = std::min(built, tally.limit);
        while (lo < hi) {
            const Index mid = lo + (hi - lo) / 2;
            if (rooms.holdsDominator(mid, x))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (!giveFront(g, lo + 1, numbers, starts, ranks, tally))
            continue;
        if (lo == built)
            rooms.open(built++);
        rooms.insert(lo, x);
    }
    const Index last = tally.last();
    unrankBeyond(N, ranks, last);
    return last;
}

} // namespace ranking

#endif
