// Ranking in one pass, which the kernel chooses with four rows only (it is
// exact with more, where tests force it): the NaN-free columns sorted
// lexicographically once, equal columns taken as one group, and each group
// given its front as one more than the highest front among the groups that
// dominate it, found in a k-d tree over all groups (rows 1..M - 1) whose
// nodes keep the highest front given so far below them.
//
// Why it is exact:
//  - In lexicographic order every column that dominates x comes before x
//    (it is no larger in row 0, and where row 0 ties the first row that
//    differs is smaller in it). So when x is reached, every dominator of x
//    has its front, and x's front is one more than the highest of them, h
//    (0 where none): front k is what no column outside fronts 1..k - 1
//    dominates, so x is in no front k <= h (its dominator of front h lies
//    outside fronts 1..k - 1), and it is in front h + 1 (all its
//    dominators lie in fronts 1..h).
//  - A group reached before x differs from x (equal columns form one group,
//    decided once: they share a front and never dominate each other) and
//    has y[0] <= x[0]. So it dominates x exactly when y[k] <= x[k] in rows
//    1..M - 1: all rows no larger and one of them different means one
//    strictly smaller. Groups not yet reached have front 0 in the tree and
//    so never count. Only these ordered comparisons decide; the tree's
//    shape (median splits) only decides what is looked at.
//  - A node's box spans only the groups given a front below it. Where it
//    lies outside x's orthant in some row, every one of them is larger
//    there (none dominates x); where it lies inside in every row, every one
//    of them dominates x, so the node's highest front is theirs.
//  - Early stop: a group whose front would lie beyond the stopping front
//    gets that front plus one in the tree and no rank. Every column it
//    dominates lies beyond the stop too, and a group within the stop has
//    only dominators within it, whose fronts are exact.
#ifndef CONEFRONT_RANK_ONE_PASS_H
#define CONEFRONT_RANK_ONE_PASS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_presort.h"
#include "rank_fronts.h"
#include "scratch_layout.h"
#include "rank_sweep.h"

namespace ranking {

using front::Index;

// Groups per leaf of the tree, at most: TREE_LEAF in the shipped path
// (fewer nodes to visit per search; leaves of 8 and 16 took 1.05 to 1.1
// times as long on 10^3 and 10^4 columns), SMALL_TREE_LEAF where tests
// force it, so that a few columns make a tree of several levels. The
// scratch holds the nodes of the smaller leaves.
constexpr Index TREE_LEAF = 32;
constexpr Index SMALL_TREE_LEAF = 8;

// Nodes of the implicit tree over n groups in leaves of `leaf` or fewer:
// node i covers a range of tree positions, its children 2 i + 1 and 2 i + 2
// the halves (the first one the smaller); depth at most
// ceil(log2(n / leaf)) + 1.
inline std::size_t treeNodes(std::int32_t n, Index leaf)
{
    std::size_t nodes = 1;
    while (nodes * static_cast<std::size_t>(leaf) < static_cast<std::size_t>(n))
        nodes *= 2;
    return 2 * nodes;
}

// The k-d tree over the groups, rows 1..M - 1 (`rows` of them). Group
// positions in tree order: values[t rows + k - 1] is row k of the group at
// position t, front[t] its front (0 until it has one). Node i: at boxes +
// 2 i rows the least, then the greatest value of each row among the groups
// given a front below it (empty, +Inf and -Inf, until one is: side by side,
// so that a visit reads one span), top[i] the highest front below it (0
// while none is given).
struct RankTree {
    std::int32_t rows;
    Index leaf;
    double* values;
    Index* front;
    double* boxes;
    Index* top;

    const double* at(Index t) const { return values + static_cast<std::size_t>(t) * static_cast<std::size_t>(rows); }

    // Every node empty.
    void clear(std::size_t nodes)
    {
        const auto r = static_cast<std::size_t>(rows);
        for (std::size_t i = 0; i < nodes; ++i) {
            std::fill_n(boxes + 2 * i * r, r, std::numeric_limits<double>::infinity());
            std::fill_n(boxes + (2 * i + 1) * r, r, -std::numeric_limits<double>::infinity());
        }
        std::fill_n(top, nodes, 0);
    }

    // Gives the group at position t front r: the nodes above it take in its
    // front and its rows.
    void give(Index t, Index n, Index r)
    {
        front[t] = r;
        const double* x = at(t);
        std::size_t i = 0;
        Index lo = 0;
        Index hi = n;
        while (true) {
            top[i] = std::max(top[i], r);
            double* l = boxes + 2 * i * static_cast<std::size_t>(rows);
            double* h = l + rows;
            for (std::int32_t k = 0; k < rows; ++k) {
                l[k] = x[k] < l[k] ? x[k] : l[k];
                h[k] = x[k] > h[k] ? x[k] : h[k];
            }
            if (hi - lo <= leaf)
                return;
            const Index mid = lo + (hi - lo) / 2;
            if (t < mid) {
                hi = mid;
                i = 2 * i + 1;
            } else {
                lo = mid;
                i = 2 * i + 2;
            }
        }
    }

    // The highest front among the groups below x in rows 1..M - 1 (x points
    // at row 1), 0 when none; stops once it reaches `cap`. ROWS is `rows`
    // where the compiler is to know it (four rows), else 0.
    template <std::int32_t ROWS>
    Index highestBelow(const double* x, Index n, Index cap) const
    {
        const std::int32_t rowCount = ROWS > 0 ? ROWS : rows;
        struct Visit {
            std::size_t i;
            Index lo, hi;
        };
        Visit stack[72];
        std::int32_t depth = 0;
        stack[depth++] = {0, 0, n};
        Index best = 0;
        while (depth > 0 && best < cap) {
            const Visit v = stack[--depth];
            if (top[v.i] <= best)
                continue;
            const double* l = boxes + 2 * v.i * static_cast<std::size_t>(rowCount);
            const double* h = l + rowCount;
            bool outside = false;
            bool inside = true;
            for (std::int32_t k = 0; k < rowCount; ++k) {
                outside |= l[k] > x[k];
                inside &= h[k] <= x[k];
            }
            if (outside)
                continue;
            if (inside) {
                best = top[v.i];
                continue;
            }
            if (v.hi - v.lo <= leaf) {
                for (Index t = v.lo; t < v.hi; ++t) {
                    if (front[t] <= best)
                        continue;
                    const double* y = values + static_cast<std::size_t>(t) * static_cast<std::size_t>(rowCount);
                    bool below = true;
                    for (std::int32_t k = 0; k < rowCount; ++k)
                        below &= y[k] <= x[k];
                    if (below)
                        best = front[t];
                }
                continue;
            }
            // The child of the higher front is looked at first.
            const Index mid = v.lo + (v.hi - v.lo) / 2;
            const Visit a{2 * v.i + 1, v.lo, mid};
            const Visit b{2 * v.i + 2, mid, v.hi};
            if (top[a.i] >= top[b.i]) {
                stack[depth++] = b;
                stack[depth++] = a;
            } else {
                stack[depth++] = a;
                stack[depth++] = b;
            }
        }
        return best;
    }
};

// Reorders where[lo, hi) so that no entry before `mid` has a larger key
// and none after it a smaller one (key[where[p]]), as std::nth_element
// does, but partitioning without a branch on the keys: a quickselect whose
// partitions swap every entry and move their boundary by the comparison.
// Only the tree's shape depends on it. A median of three can take off a
// few entries a pass (a row that falls, then rises in row-0 order, as
// |x0 - c| does, keeps that shape through the passes), so past passes over
// eight times the entries std::nth_element, whose time is bounded, finishes.
inline void splitAtMedian(Index* where, Index lo, Index mid, Index hi, const double* key)
{
    std::int64_t budget = 8 * static_cast<std::int64_t>(hi - lo);
    while (hi - lo > 16) {
        if (budget < 0) {
            std::nth_element(where + lo, where + mid, where + hi, [key](Index u, Index v) { return key[u] < key[v]; });
            return;
        }
        budget -= hi - lo;
        const double a = key[where[lo]];
        const double b = key[where[lo + (hi - lo) / 2]];
        const double c = key[where[hi - 1]];
        const double pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
        // [lo, below) less than the pivot, [below, i) not.
        Index below = lo;
        for (Index i = lo; i < hi; ++i) {
            const Index t = where[i];
            const bool less = key[t] < pivot;
            where[i] = where[below];
            where[below] = t;
            below += less;
        }
        if (mid < below) {
            hi = below;
            continue;
        }
        // [below, equal) equal to the pivot (the pivot itself among them).
        budget -= hi - below;
        Index equal = below;
        for (Index i = below; i < hi; ++i) {
            const Index t = where[i];
            const bool same = !(pivot < key[t]);
            where[i] = where[equal];
            where[equal] = t;
            equal += same;
        }
        if (mid < equal)
            return;
        lo = equal;
    }
    for (Index p = lo + 1; p < hi; ++p) {
        const Index t = where[p];
        Index q = p;
        while (q > lo && key[t] < key[where[q - 1]]) {
            where[q] = where[q - 1];
            --q;
        }
        where[q] = t;
    }
}

// Scratch of the start's own sort with four rows, after at most
// alignof(Entry<4>) bytes of padding: the candidates' rows beside their
// numbers and the sort's bin counts; none for other counts of rows, which
// sort the numbers in place. Both methods lend it the room of arrays they
// fill only once the groups are known. At most 48 N + 12 bytes (sortCounts
// is at most 2 N + 1).
inline std::size_t groupSortBytes(std::int32_t N, std::int32_t M)
{
    if (M != 4)
        return 0;
    return alignof(Entry<4>) + static_cast<std::size_t>(N) * sizeof(Entry<4>)
           + static_cast<std::size_t>(sortCounts(N)) * sizeof(Index);
}

// The start of both one-pass methods: NaN columns go to front 1 (counted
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

// The one-pass path's first block: the groups' rows 1..M - 1 in tree order
// and the nodes' boxes (2 (M - 1) doubles each), and before them the start's
// sort.
inline std::size_t treeBlockBytes(std::int32_t N, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(N);
    const auto rows = static_cast<std::size_t>(M - 1);
    const std::size_t nodes = treeNodes(N, SMALL_TREE_LEAF);
    return std::max((n + 2 * nodes) * rows * sizeof(double), groupSortBytes(N, M));
}

// Scratch of the one-pass path for N columns, after at most alignof(double)
// bytes of padding: the first block, then the nodes' highest fronts, and N
// each of column numbers, group starts, tree positions, fronts in tree
// order and front sizes.
inline std::size_t onePassScratchBytes(std::int32_t N, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(N);
    const std::size_t nodes = treeNodes(N, SMALL_TREE_LEAF);
    return alignof(double) + treeBlockBytes(N, M) + nodes * sizeof(Index) + 5 * (n + 1) * sizeof(Index);
}

// M >= 4; scratch holds onePassScratchBytes(N, M) bytes; leaf is
// TREE_LEAF or SMALL_TREE_LEAF.
inline Index rankInOnePass(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count,
                           void* scratch, Index leaf = TREE_LEAF)
{
    unsigned char* at = alignedFor<double>(scratch);
    const auto n = static_cast<std::size_t>(N);
    const std::int32_t rows = M - 1;
    const std::size_t nodes = treeNodes(N, leaf);
    RankTree tree{};
    tree.rows = rows;
    tree.leaf = leaf;
    unsigned char* block = take<unsigned char>(at, treeBlockBytes(N, M));
    tree.values = reinterpret_cast<double*>(block);
    tree.boxes = tree.values + n * static_cast<std::size_t>(rows);
    tree.top = take<Index>(at, nodes);
    Index* numbers = take<Index>(at, n + 1);
    Index* starts = take<Index>(at, n + 1); // group g: numbers[starts[g], starts[g + 1])
    Index* where = take<Index>(at, n + 1);  // group -> tree position, then tree position -> group
    tree.front = take<Index>(at, n + 1);
    Tally tally{take<Index>(at, n + 1), count};

    const Index groups = sortIntoGroups(N, M, objectives, ranks, numbers, starts, tally, block);
    if (groups == 0)
        return tally.last();

    // The tree: groups in `where` (tree position -> group) split at the
    // median of one row after another, then their rows copied in that order
    // and `where` turned around (group -> tree position) in tree.front. While
    // splitting, tree.values holds row k of group g at (k - 1) groups + g,
    // so that the splits read one packed row, not the matrix.
    const auto width = static_cast<std::size_t>(groups);
    for (std::int32_t k = 1; k <= rows; ++k) {
        double* packed = tree.values + static_cast<std::size_t>(k - 1) * width;
        for (Index g = 0; g < groups; ++g)
            packed[g] = columnOf(objectives, M, numbers[starts[g]])[k];
    }
    for (Index g = 0; g < groups; ++g)
        where[g] = g;
    struct Span {
        Index lo, hi;
        std::int32_t k;
    };
    Span spans[72];
    std::int32_t depth = 0;
    spans[depth++] = {0, groups, 1};
    while (depth > 0) {
        const Span s = spans[--depth];
        if (s.hi - s.lo <= leaf)
            continue;
        const Index mid = s.lo + (s.hi - s.lo) / 2;
        const double* packed = tree.values + static_cast<std::size_t>(s.k - 1) * width;
        splitAtMedian(where, s.lo, mid, s.hi, packed);
        const std::int32_t next = s.k == rows ? 1 : s.k + 1;
        spans[depth++] = {s.lo, mid, next};
        spans[depth++] = {mid, s.hi, next};
    }
    for (Index t = 0; t < groups; ++t) {
        const double* x = columnOf(objectives, M, numbers[starts[where[t]]]);
        std::copy_n(x + 1, rows, tree.values + static_cast<std::size_t>(t) * static_cast<std::size_t>(rows));
        tree.front[where[t]] = t;
    }
    for (Index g = 0; g < groups; ++g) {
        where[g] = tree.front[g];
    }
    for (Index t = 0; t < groups; ++t)
        tree.front[t] = 0;
    tree.clear(nodes);

    for (Index g = 0; g < groups; ++g) {
        const Index t = where[g];
        const Index r = rows == 3 ? tree.highestBelow<3>(tree.at(t), groups, tally.limit) + 1
                                  : tree.highestBelow<0>(tree.at(t), groups, tally.limit) + 1;
        tree.give(t, groups, r);
        giveFront(g, r, numbers, starts, ranks, tally);
    }
    const Index last = tally.last();
    unrankBeyond(N, ranks, last);
    return last;
}

// The other one-pass method, for small sets, where building a tree costs
// more than it saves: each front keeps its groups' rows 1..M - 1 row by row,
// and a group's front is found by a binary search over the fronts built so
// far, asking of each whether one of its groups is below x in every row.
// "Front k holds a dominator of x" is monotone in k (a dominator in front k
// has a dominator in front k - 1, which dominates x too), so x lies in the
// first front that holds none. A group beyond the stop joins no front: what
// it dominates has dominators in every front up to the stop, so its search
// ends beyond the stop too.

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

// The choice among peeling and the two one-pass methods (four rows and
// more, with scratch). Peeling costs a first-front filter per front; the
// tree a search per group, which prunes well only while fronts are small,
// that is where there are many; the blocks a binary search over the fronts,
// each tested whole. The number of fronts is estimated by ranking evenly
// spread samples: first of GLANCE columns, which shows data on one front at
// next to no cost, then of SAMPLE (four rows: uniform data 3 to 5 and 7 to
// 9 fronts; 10 % on a front and the rest near it 2 to 3 and 2 to 4; data on
// one front 1 and 1).
//
// Measured side by side (bench/frontrank_paths), one pass is the faster
// path with four rows where the samples have at least GLANCE_FRONTS and
// SAMPLE_FRONTS fronts, or below FEW_FRONTS_BELOW columns at least
// FEW_GLANCE_FRONTS and FEW_SAMPLE_FRONTS; from BLOCKS_BELOW columns on
// with the tree (0.8 to 1 of peeling's time on uniform and 10 % data
// ranked whole), with an early stop only from STOP_FROM columns on and
// only where it ranks more than half the columns (peeling, which leaves
// the fronts past the stop unpeeled, took 0.7 to 0.85 of the tree's time
// with a stop at N/2 from 5000 to 10^5 columns). Not where more than one in REPEATS_IN of the sample's columns
// repeat another (few distinct values, whose repeats peeling's first fronts
// collapse: it took 0.55 to 0.75 of the tree's time from 5000 to 10^5
// columns on data rounded to 0.1, whose samples hold 16 to 27 repeats;
// uniform and 10 % data hold none). Below BLOCKS_BELOW columns the second
// sample is of SMALL_SAMPLE columns (half the cost: 20 to 60 us less a
// call from 600 to 2000 columns; uniform data 5 to 7 fronts, 10 % data 2
// to 4, rounded data 2 to 9 repeats): one pass where it has at least
// SMALL_SAMPLE_FRONTS fronts and at most one repeat, with the blocks from
// SMALL_BLOCKS_FRONTS fronts on (uniform data: 0.7 to 0.9 of peeling's
// time, the tree 1.5 to 1.8), with the tree below (10 % data: 0.55 to 0.8
// of the blocks' time and of peeling's). With five rows and more peeling
// was the faster path on every kind of data measured. Only the speed
// depends on this choice: every path gives the same result.
enum class ManyRowPath { Peel, Tree, Blocks };
constexpr Index GLANCE = 64;
constexpr Index SAMPLE = 256;
constexpr Index SMALL_SAMPLE = 128;
constexpr Index SMALL_SAMPLE_FRONTS = 2;
constexpr Index SMALL_BLOCKS_FRONTS = 5;
constexpr Index GLANCE_FRONTS = 3;
constexpr Index SAMPLE_FRONTS = 5;
constexpr Index FEW_GLANCE_FRONTS = 2;
constexpr Index FEW_SAMPLE_FRONTS = 3;
constexpr std::int32_t SAMPLE_FROM = 2 * SAMPLE;
constexpr std::int32_t BLOCKS_BELOW = 2048;
constexpr std::int32_t STOP_FROM = 4096;
constexpr std::int32_t FEW_FRONTS_BELOW = 16384;
constexpr Index REPEATS_IN = 64;

// Scratch of the choice, after at most alignof(double) bytes of padding: the
// sample's columns, its ranks and the blocks' scratch for it (the larger
// sample's).
inline std::size_t sampleBytes(std::int32_t M)
{
    const auto s = static_cast<std::size_t>(SAMPLE);
    return alignof(double) + s * static_cast<std::size_t>(M) * sizeof(double) + s * sizeof(Index)
           + blocksScratchBytes(SAMPLE, M);
}

// The fronts of `size` columns evenly spread over the N, and in *groups
// how many distinct columns they are; scratch holds sampleBytes(M) bytes,
// size <= SAMPLE <= N.
inline Index sampleFronts(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index size, void* scratch,
                          Index* groups)
{
    unsigned char* at = alignedFor<double>(scratch);
    double* sample = take<double>(at, static_cast<std::size_t>(SAMPLE) * static_cast<std::size_t>(M));
    Index* ranks = take<Index>(at, static_cast<std::size_t>(SAMPLE));
    const Index stride = N / size;
    for (Index i = 0; i < size; ++i)
        std::copy_n(columnOf(objectives, M, i * stride), M, sample + static_cast<std::ptrdiff_t>(i) * M);
    return rankByBlocks(size, M, sample, ranks, size, at, groups);
}

// The path expected to be the fastest; scratch holds sampleBytes(M) bytes.
inline ManyRowPath manyRowPath(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index count, void* scratch)
{
    const bool small = N < BLOCKS_BELOW;
    const bool few = N < FEW_FRONTS_BELOW;
    if (M != 4 || N < SAMPLE_FROM || (!small && count < N && (N < STOP_FROM || count <= N / 2)))
        return ManyRowPath::Peel;
    Index groups = 0;
    if (sampleFronts(N, M, objectives, GLANCE, scratch, &groups) < (few ? FEW_GLANCE_FRONTS : GLANCE_FRONTS))
        return ManyRowPath::Peel;
    if (small) {
        const Index fronts = sampleFronts(N, M, objectives, SMALL_SAMPLE, scratch, &groups);
        if (fronts < SMALL_SAMPLE_FRONTS || groups < SMALL_SAMPLE - 1)
            return ManyRowPath::Peel;
        return fronts >= SMALL_BLOCKS_FRONTS ? ManyRowPath::Blocks : ManyRowPath::Tree;
    }
    const Index fronts = sampleFronts(N, M, objectives, SAMPLE, scratch, &groups);
    if (fronts < (few ? FEW_SAMPLE_FRONTS : SAMPLE_FRONTS) || groups < SAMPLE - SAMPLE / REPEATS_IN)
        return ManyRowPath::Peel;
    return ManyRowPath::Tree;
}

} // namespace ranking

#endif
