// The many-row paths that need no scratch: for a few hundred candidates each
// tested against the front before it, for more an implicit k-d tree of all
// of them, built in place by median splits, in which each is looked up.
#ifndef CONEFRONT_FRONT_TREE_H
#define CONEFRONT_FRONT_TREE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "column_matrix.h"
#include "front_comparisons.h"

namespace front {

// Arranges front[lo, hi) as an implicit k-d tree over its columns: the
// middle position m holds a column whose row d is no smaller than row d of
// every column in [lo, m) and no larger than that of every column in
// (m, hi); both halves are arranged likewise, splitting on the next row,
// down to leaves of at most LEAF columns.
// Subtrees of at most this many columns are scanned rather than split.
constexpr Index LEAF = 4;

inline void buildTree(std::int32_t M, ColumnMatrix objectives, std::int32_t* front, Index lo, Index hi, std::int32_t d)
{
    while (hi - lo > LEAF) {
        const Index m = lo + (hi - lo) / 2;
        std::nth_element(front + lo, front + m, front + hi, [objectives, M, d](Index a, Index b) {
            return columnOf(objectives, M, a)[d] < columnOf(objectives, M, b)[d];
        });
        d = d + 1 == M ? 0 : d + 1;
        buildTree(M, objectives, front, lo, m, d);
        lo = m + 1;
    }
}

// Column number of a tree entry; a column found dominated is marked by
// storing the complement of its number, which keeps the tree intact.
inline Index columnAt(const std::int32_t* tree, Index p)
{
    const std::int32_t v = tree[p];
    return v < 0 ? ~v : v;
}

// True when a column of the tree of `count` entries dominates the NaN-free
// column x; node(p) is the column at tree position p. The upper half of a
// node holds only columns whose split row is at least the node's, so it is
// skipped when x is smaller there. Subtrees wait on a small stack (the tree is
// at most 31 levels deep, and each level leaves at most one subtree waiting);
// they are pushed without branches.
template <class Node>
bool dominatedInTree(std::int32_t M, Node node, Index count, const double* x)
{
    struct Subtree {
        Index lo, hi;
        std::int32_t d;
    };
    Subtree waiting[64];
    std::int32_t top = 0;
    waiting[top++] = {0, count, 0};
    while (top > 0) {
        Subtree s = waiting[--top];
        while (s.hi - s.lo > LEAF) {
            const Index m = s.lo + (s.hi - s.lo) / 2;
            const double* y = node(m);
            if (dominates(M, y, x))
                return true;
            const std::int32_t next = s.d + 1 == M ? 0 : s.d + 1;
            waiting[top] = {m + 1, s.hi, next};
            top += !(x[s.d] < y[s.d]) & (m + 1 < s.hi);
            s = {s.lo, m, next};
        }
        for (Index p = s.lo; p < s.hi; ++p)
            if (dominates(M, node(p), x))
                return true;
    }
    return false;
}

// Candidates front[0, count), NaN-free, in any order. Each is looked up in a
// k-d tree of all candidates; a candidate that no other one dominates joins
// the front. Leaves the front in front[0, f), returns f. With `copy` (room
// for count * M doubles) the columns are first copied there in tree order,
// so that a lookup reads the tree's columns from one block instead of
// through their numbers.
inline Index markWithTree(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front, double* copy)
{
    buildTree(M, objectives, front, 0, count, 0);
    auto lookUp = [&](auto node) {
        for (Index p = 0; p < count; ++p)
            if (dominatedInTree(M, node, count, node(p)))
                front[p] = ~front[p];
    };
    if (copy != nullptr) {
        for (Index p = 0; p < count; ++p)
            std::copy_n(columnOf(objectives, M, front[p]), M, copy + static_cast<std::ptrdiff_t>(p) * M);
        lookUp([copy, M](Index p) -> const double* { return copy + static_cast<std::ptrdiff_t>(p) * M; });
    } else {
        lookUp([objectives, M, front](Index p) { return columnOf(objectives, M, columnAt(front, p)); });
    }
    Index f = 0;
    for (Index p = 0; p < count; ++p)
        if (front[p] >= 0)
            front[f++] = front[p];
    return f;
}

// The path for a population's size, without set-up or storage: candidates
// front[0, count), NaN-free, in an order where a candidate's dominators come
// before it (SumOrder); each joins the front of those before it, front[0,
// f), unless one of them dominates it: by transitivity that suffices, and no
// column leaves the front. It is read two columns a step, as a candidate is
// nearly always below both in one of its first four rows, which one branch
// tells; a column that dominates a candidate trades places with the head, as
// it often dominates the next ones too. Returns f; at most N * F tests.
template <std::int32_t FixedM>
Index markSmall(std::int32_t runtimeM, ColumnMatrix objectives, Index count, std::int32_t* front)
{
    const std::int32_t M = FixedM > 0 ? FixedM : runtimeM;
    auto column = [=](Index j) { return columnOf(objectives, M, j); };
    Index f = 0;
    for (Index p = 0; p < count; ++p) {
        const double* x = column(front[p]);
        const FirstFour head = firstFour(x);
        Index q = 0;
        Index by = f; // the position of a column found to dominate x
        for (; q + 2 <= f && by == f; q += 2) {
            const double* a = column(front[q]);
            const double* b = column(front[q + 1]);
            if (static_cast<unsigned>(belowInFirstFour(a, head)) & static_cast<unsigned>(belowInFirstFour(b, head)))
                continue;
            by = dominates<FixedM>(M, a, x) ? q : dominates<FixedM>(M, b, x) ? q + 1 : f;
        }
        if (by == f && q < f && dominates<FixedM>(M, column(front[q]), x))
            by = q;
        if (by < f)
            std::swap(front[0], front[by]);
        else
            front[f++] = front[p];
    }
    return f;
}

} // namespace front

#endif
