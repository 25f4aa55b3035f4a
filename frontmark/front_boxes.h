// The many-row scratch path: a static tree of bounding boxes over the
// candidates. Each node keeps the exact min corner of its columns (the least
// value of each row, a value of the set, so no rounding enters); leaves hold
// BOX columns copied row by row, so that one query column is tested against
// a whole leaf without branches; a node splits its columns at the median of
// its row of widest spread. The tree is traversed once per leaf for all of
// that leaf's undecided columns together: a node is entered only when its min
// corner is no larger, in every row, than the max corner of those columns
// (else no column below it is <= any of them in every row).
//
// Exactness: only ordered comparisons of input values decide. The spread
// that chooses a split row is arithmetic, but it only shapes the tree. A
// column is dominated when some other column is <= in every row and < in
// some; a column never dominates itself or an equal one, so duplicates keep
// their numbers. Padding lanes of the last leaf hold +inf in every row: they
// are <= a column only where that column is +inf, and then never <.
#ifndef CONEFRONT_FRONT_BOXES_H
#define CONEFRONT_FRONT_BOXES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_rows.h"
#include "scratch_layout.h"

namespace front {

// Columns per leaf.
constexpr Index BOX = 16;
// The box tree serves at most this many rows; its per-leaf state lives on
// the stack.
constexpr std::int32_t BOX_MAX_ROWS = 32;

struct BoxTree {
    std::int32_t M;
    Index count;    // candidates; tree positions 0 .. count - 1
    double* points; // leaf b, row k, lane i at points[(b * M + k) * BOX + i]
    double* corner; // min corner of node n at corner[n * M]
    Index* lo;      // node n covers tree positions [lo[n], hi[n])
    Index* hi;
    Index* right; // right child of an inner node; its left child is n + 1
    Index nodes;
};

inline Index boxLeaves(Index count) { return static_cast<Index>((static_cast<std::int64_t>(count) + BOX - 1) / BOX); }

// Bytes of a box tree over `count` columns of M rows, after at most
// alignof(double) bytes of padding: the leaves, and for each of at most
// 2 * leaves nodes a min corner and three positions.
inline std::size_t boxTreeBytes(Index count, std::int32_t M)
{
    const auto leaves = static_cast<std::size_t>(boxLeaves(count));
    const auto m = static_cast<std::size_t>(M);
    return alignof(double) + leaves * BOX * m * sizeof(double) + 2 * leaves * m * sizeof(double)
           + 3 * 2 * leaves * sizeof(Index);
}

inline BoxTree boxTree(Index count, std::int32_t M, void* scratch)
{
    unsigned char* const aligned = alignedFor<double>(scratch);
    const auto leaves = static_cast<std::ptrdiff_t>(boxLeaves(count));
    BoxTree t;
    t.M = M;
    t.count = count;
    t.points = reinterpret_cast<double*>(aligned);
    t.corner = t.points + leaves * BOX * M;
    t.lo = reinterpret_cast<Index*>(t.corner + 2 * leaves * M);
    t.hi = t.lo + 2 * leaves;
    t.right = t.hi + 2 * leaves;
    t.nodes = 0;
    return t;
}

// Swaps columns a and b of the copy (column p at points[p * M]) and, unless
// front is null, their numbers.
inline void swapColumns(double* points, std::int32_t M, std::int32_t* front, Index a, Index b)
{
    std::swap_ranges(points + static_cast<std::ptrdiff_t>(a) * M, points + static_cast<std::ptrdiff_t>(a) * M + M,
                     points + static_cast<std::ptrdiff_t>(b) * M);
    if (front != nullptr)
        std::swap(front[a], front[b]);
}

// Hoare's partition of columns [lo, hi) of the copy by row d about
// `pivot`, a value of the range: afterwards [lo, j] is at most the pivot,
// [i, hi) at least, and every column between them equals it. Moves whole
// columns (sequential access).
inline void partitionColumns(double* points, std::int32_t M, std::int32_t* front, Index lo, Index hi, std::int32_t d,
                             double pivot, Index& i, Index& j)
{
    auto row = [points, M, d](Index p) { return points[static_cast<std::ptrdiff_t>(p) * M + d]; };
    i = lo;
    j = hi - 1;
    while (i <= j) {
        while (row(i) < pivot)
            ++i;
        while (pivot < row(j))
            --j;
        if (i <= j)
            swapColumns(points, M, front, i++, j--);
    }
}

// Arranges columns [lo, hi) of the copy so that row d of column m is no
// smaller than at [lo, m) and no larger than at (m, hi): a quickselect, its
// pivots drawn by a generator seeded from the range, so that runs repeat.
inline void selectColumn(double* points, std::int32_t M, std::int32_t* front, Index lo, Index hi, Index m,
                         std::int32_t d)
{
    std::uint32_t seed = static_cast<std::uint32_t>(lo) * 2654435761u ^ static_cast<std::uint32_t>(hi);
    while (hi - lo > 1) {
        seed = seed * 1664525u + 1013904223u;
        const Index pick = lo + static_cast<Index>((seed >> 8) % static_cast<std::uint32_t>(hi - lo));
        Index i = 0;
        Index j = 0;
        partitionColumns(points, M, front, lo, hi, d, points[static_cast<std::ptrdiff_t>(pick) * M + d], i, j);
        if (m <= j)
            hi = j + 1;
        else if (m >= i)
            lo = i;
        else
            return;
    }
}

// Builds the subtree over columns [lo, hi) of the copy and returns its
// node. Inner nodes split after a multiple of BOX columns, so every leaf but
// the last is full.
inline Index buildBoxNode(BoxTree& t, std::int32_t* front, Index lo, Index hi)
{
    const std::int32_t M = t.M;
    const Index n = t.nodes++;
    double* c = t.corner + static_cast<std::ptrdiff_t>(n) * M;
    const double* first = t.points + static_cast<std::ptrdiff_t>(lo) * M;
    double most[BOX_MAX_ROWS];
    for (std::int32_t k = 0; k < M; ++k)
        c[k] = most[k] = first[k];
    for (Index p = lo + 1; p < hi; ++p) {
        const double* x = t.points + static_cast<std::ptrdiff_t>(p) * M;
        for (std::int32_t k = 0; k < M; ++k) {
            c[k] = x[k] < c[k] ? x[k] : c[k];
            most[k] = x[k] > most[k] ? x[k] : most[k];
        }
    }
    t.lo[n] = lo;
    t.hi[n] = hi;
    if (hi - lo <= BOX) {
        t.right[n] = -1;
        return n;
    }
    std::int32_t widest = 0;
    double spread = -1.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double s = most[k] - c[k]; // NaN for equal infinities: not wider
        if (s > spread) {
            spread = s;
            widest = k;
        }
    }
    const Index m = lo + ((hi - lo) / 2 + BOX - 1) / BOX * BOX;
    selectColumn(t.points, M, front, lo, hi, m, widest);
    buildBoxNode(t, front, lo, m);
    t.right[n] = buildBoxNode(t, front, m, hi);
    return n;
}

// Builds the tree over the columns column(0) .. column(count - 1), and
// reorders their numbers front[0, count) (unless front is null) so that tree
// position p holds the column of lane p % BOX of leaf p / BOX: copies the
// columns one after another, builds over the copy, then turns each leaf row
// by row in place (a leaf takes the same BOX * M doubles either way). Lanes
// past the last column hold +inf.
template <class Column>
void buildBoxTree(BoxTree& t, Column column, std::int32_t* front)
{
    const std::int32_t M = t.M;
    const Index leaves = boxLeaves(t.count);
    for (Index p = 0; p < t.count; ++p)
        std::copy_n(column(p), M, t.points + static_cast<std::ptrdiff_t>(p) * M);
    std::fill(t.points + static_cast<std::ptrdiff_t>(t.count) * M,
              t.points + static_cast<std::ptrdiff_t>(leaves) * BOX * M, std::numeric_limits<double>::infinity());
    buildBoxNode(t, front, 0, t.count);
    double turned[BOX * BOX_MAX_ROWS];
    for (Index b = 0; b < leaves; ++b) {
        double* leaf = t.points + static_cast<std::ptrdiff_t>(b) * BOX * M;
        for (Index i = 0; i < BOX; ++i)
            for (std::int32_t k = 0; k < M; ++k)
                turned[k * BOX + i] = leaf[i * M + k];
        std::copy_n(turned, BOX * M, leaf);
    }
}

// True when some lane of the leaf at `leaf` dominates the column x (row k
// at x[k * step]): all lanes are tested at once, without branches, and the
// test ends after any four rows in which no lane is <= x throughout. Rows,
// when not 0, is M known at compile time.
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
template <std::int32_t Rows = 0>
inline bool leafDominates(std::int32_t rows, const double* leaf, const double* x, std::ptrdiff_t step = BOX)
{
    const std::int32_t M = Rows > 0 ? Rows : rows;
    constexpr Index VECTORS = BOX / 2;
    __m128d le[VECTORS];
    __m128d lt[VECTORS];
    for (Index i = 0; i < VECTORS; ++i) {
        le[i] = _mm_castsi128_pd(_mm_set1_epi32(-1));
        lt[i] = _mm_setzero_pd();
    }
    for (std::int32_t k = 0; k < M; ++k) {
        const __m128d v = _mm_set1_pd(x[k * step]);
        const double* row = leaf + k * BOX;
        for (Index i = 0; i < VECTORS; ++i) {
            const __m128d y = _mm_loadu_pd(row + 2 * i);
            le[i] = _mm_and_pd(le[i], _mm_cmple_pd(y, v));
            lt[i] = _mm_or_pd(lt[i], _mm_cmplt_pd(y, v));
        }
        if ((k & 3) == 3) {
            __m128d some = le[0];
            for (Index i = 1; i < VECTORS; ++i)
                some = _mm_or_pd(some, le[i]);
            if (_mm_movemask_pd(some) == 0)
                return false;
        }
    }
    __m128d any = _mm_and_pd(le[0], lt[0]);
    for (Index i = 1; i < VECTORS; ++i)
        any = _mm_or_pd(any, _mm_and_pd(le[i], lt[i]));
    return _mm_movemask_pd(any) != 0;
}
#else
template <std::int32_t Rows = 0>
inline bool leafDominates(std::int32_t rows, const double* leaf, const double* x, std::ptrdiff_t step = BOX)
{
    const std::int32_t M = Rows > 0 ? Rows : rows;
    bool le[BOX];
    bool lt[BOX];
    for (Index i = 0; i < BOX; ++i) {
        le[i] = true;
        lt[i] = false;
    }
    for (std::int32_t k = 0; k < M; ++k) {
        const double v = x[k * step];
        const double* row = leaf + k * BOX;
        for (Index i = 0; i < BOX; ++i) {
            le[i] &= row[i] <= v;
            lt[i] |= row[i] < v;
        }
        if ((k & 3) == 3) {
            bool some = false;
            for (Index i = 0; i < BOX; ++i)
                some |= le[i];
            if (!some)
                return false;
        }
    }
    bool any = false;
    for (Index i = 0; i < BOX; ++i)
        any |= le[i] & lt[i];
    return any;
}
#endif

// Decides the columns of leaf b: those another column of the tree
// dominates get the complement of their number in front (unless front is
// null). Returns the column tests made (one undecided column against one
// leaf), and adds the nodes visited to `visits`. Rows, when not 0, is t.M
// known at compile time.
template <std::int32_t Rows>
std::int64_t queryLeafWith(const BoxTree& t, Index b, std::int32_t* front, std::int64_t& visits)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    const double* q = t.points + static_cast<std::ptrdiff_t>(b) * BOX * M;
    const Index first = b * BOX;
    const Index lanes = std::min<Index>(BOX, t.count - first);
    std::uint32_t undecided = (lanes == 32 ? 0u : (1u << lanes)) - 1u;
    double top[BOX_MAX_ROWS];
    auto corner = [&]() {
        for (std::int32_t k = 0; k < M; ++k) {
            double most = -std::numeric_limits<double>::infinity();
            for (Index i = 0; i < lanes; ++i)
                if (undecided >> i & 1u)
                    most = q[k * BOX + i] > most ? q[k * BOX + i] : most;
            top[k] = most;
        }
    };
    corner();
    std::int64_t tests = 0;
    Index waiting[128];
    std::int32_t depth = 0;
    waiting[depth++] = 0;
    while (depth > 0 && undecided != 0) {
        const Index n = waiting[--depth];
        ++visits;
        const double* c = t.corner + static_cast<std::ptrdiff_t>(n) * M;
        bool enter = true;
        for (std::int32_t k = 0; k < M; ++k)
            enter &= c[k] <= top[k];
        if (!enter)
            continue;
        if (t.right[n] >= 0) {
            waiting[depth++] = t.right[n];
            waiting[depth++] = n + 1;
            continue;
        }
        // A column the leaf's min corner exceeds somewhere is not tested.
        const double* leaf = t.points + static_cast<std::ptrdiff_t>(t.lo[n]) * M;
        const std::uint32_t before = undecided;
        for (Index i = 0; i < lanes; ++i) {
            if (undecided >> i & 1u) {
                bool below = true;
                for (std::int32_t k = 0; k < M; ++k)
                    below &= c[k] <= q[k * BOX + i];
                if (!below)
                    continue;
                ++tests;
                if (leafDominates<Rows>(M, leaf, q + i))
                    undecided &= ~(1u << i);
            }
        }
        if (undecided != before) {
            for (Index i = 0; i < lanes && front != nullptr; ++i)
                if ((before & ~undecided) >> i & 1u)
                    front[first + i] = ~front[first + i];
            corner();
        }
    }
    return tests;
}

// Decides the columns of leaves [from, to) (as queryLeafWith) until the
// tests made pass `bound`, or with `reads`, the columns' worth of values
// read (BOX a test, one a node visited); returns what it counts.
inline std::int64_t queryLeaves(const BoxTree& t, Index from, Index to, std::int32_t* front,
                                double bound = std::numeric_limits<double>::infinity(), bool reads = false)
{
    return withRows(t.M, [&](auto rows) {
        std::int64_t tests = 0;
        std::int64_t visited = 0;
        auto counted = [&]() { return reads ? BOX * tests + visited : tests; };
        for (Index b = from; b < to && static_cast<double>(counted()) < bound; ++b)
            tests += queryLeafWith<rows()>(t, b, front, visited);
        return counted();
    });
}

// Sorts front[from, to) by row sum, ties lexicographically, its keys at
// `keyed`: fully its first `head` (the least of them), the rest in no order.
inline void sortBySum(std::int32_t M, ColumnMatrix objectives, std::int32_t* front, SumKeyed* keyed, Index from,
                      Index to, Index head)
{
    const SumOrder less{M, objectives};
    for (Index p = from; p < to; ++p)
        keyed[p - from] = {sumKey(M, columnOf(objectives, M, front[p])), front[p]};
    if (head < to - from)
        std::nth_element(keyed, keyed + head, keyed + (to - from), less);
    std::sort(keyed, keyed + std::min(head, to - from), less);
    for (Index p = from; p < to; ++p)
        front[p] = keyed[p - from].column;
}

// Candidates front[0, count), NaN-free, distinct, in any order; `work`
// holds boxTreeBytes(count, M). Sorts them in SumOrder, so that a
// candidate's dominators all come before it. Then each candidate in
// turn is tested against the kept ones, a block of BOX at a time, and kept
// when none dominates it; anything dominated is dominated by a front column,
// which is kept before it. Dominated candidates get the complement of their
// number. Lanes past the last kept column hold +inf, which never dominates.
//
// The cost grows with the square of the front, so the filter stops, once
// `least` are kept, at the end of a run of `run` candidates (FILTER_RUN, or
// fewer where a test reaches the stops with a few columns) of which at most
// one in eight was dominated, and before any candidate once its block tests
// pass testsEach per candidate. Returns how many candidates, front[0, done)
// in the new order, are decided (count when all are).
constexpr Index FILTER_RUN = 128;

template <std::int32_t Rows>
Index filterByBlocksWith(std::int32_t rows, ColumnMatrix objectives, Index count, std::int32_t* front, void* work,
                         Index least, std::int32_t testsEach, Index run)
{
    const std::int32_t M = Rows > 0 ? Rows : rows;
    unsigned char* const aligned = alignedFor<double>(work);
    auto sortKeyed = [=](SumKeyed* keyed, Index from, Index to, Index head) {
        sortBySum(M, objectives, front, keyed, from, to, head);
    };
    // Only the least of two runs (in whole blocks) are sorted first, where
    // the filter often stops; the rest when it goes on. The kept columns
    // overwrite the keys, which are no longer read; the keys of the rest go
    // after the blocks of the head's kept columns (they take at most 16 of
    // M * 8 bytes each, so they fit in the blocks of the rest).
    const Index head = std::min(count, (2 * run + BOX - 1) / BOX * BOX);
    sortKeyed(reinterpret_cast<SumKeyed*>(aligned), 0, count, head);
    double* kept = reinterpret_cast<double*>(aligned);
    const std::ptrdiff_t block = static_cast<std::ptrdiff_t>(BOX) * M;
    const std::int64_t budget = static_cast<std::int64_t>(testsEach) * count;
    std::int64_t tests = 0;
    Index k = 0;
    Index keptInRun = 0;
    for (Index p = 0; p < count; ++p) {
        if (p == head)
            sortKeyed(reinterpret_cast<SumKeyed*>(kept + head / BOX * block), head, count, count);
        if (p % run == 0) {
            if (p > 0 && k >= least && 8 * keptInRun >= 7 * run)
                return p;
            keptInRun = 0;
        }
        if (tests > budget)
            return p;
        const double* x = columnOf(objectives, M, front[p]);
        bool dominated = false;
        Index b = 0;
        for (; b * BOX < k && !dominated; ++b)
            dominated = leafDominates<Rows>(M, kept + b * block, x, 1);
        tests += b;
        if (dominated) {
            front[p] = ~front[p];
            continue;
        }
        double* leaf = kept + (k / BOX) * block;
        if (k % BOX == 0)
            std::fill(leaf, leaf + block, std::numeric_limits<double>::infinity());
        for (std::int32_t r = 0; r < M; ++r)
            leaf[r * BOX + k % BOX] = x[r];
        ++k;
        ++keptInRun;
    }
    return count;
}

// Rows 4 to 10 are known at compile time, more at run time.
inline Index filterByBlocks(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front, void* work,
                            Index least, std::int32_t testsEach, Index run = FILTER_RUN)
{
    return withRows(M, [&](auto rows) {
        return filterByBlocksWith<rows()>(M, objectives, count, front, work, least, testsEach, run);
    });
}

} // namespace front

#endif
