// Ranking in one pass, for four rows and more: the NaN-free columns sorted
// lexicographically once, equal columns taken as one group, and each group
// given its front as one more than the highest front among the groups that
// dominate it, found in a k-d tree over all groups (rows 1..M - 1) whose
// nodes keep the highest front given so far below them.
//
// Why it is exact:
//  - In lexicographic order every column that dominates x comes before x
//    (it is no larger in row 0, and where row 0 ties the first row that
//    differs is smaller in it). So when x is reached, every dominator of x
//    has its front, and x's front is one more than the highest of them
//    (front k + 1 is what no column outside fronts 1..k dominates: x's
//    dominators lie in fronts 1..h, and one of front h is in no front
//    beyond h - 1... so x is in front h + 1 by induction on h).
//  - A group reached before x differs from x (equal columns form one group,
//    decided once: they share a front and never dominate each other) and
//    has y[0] <= x[0]. So it dominates x exactly when y[k] <= x[k] in rows
//    1..M - 1: all rows no larger and one of them different means one
//    strictly smaller. Groups not yet reached have front 0 in the tree and
//    so never count. Only these ordered comparisons decide; the tree's
//    shape (median splits) only decides what is looked at.
//  - Early stop: a group whose front would lie beyond the stopping front
//    gets that front plus one in the tree and no rank. Every column it
//    dominates lies beyond the stop too, and a group within the stop has
//    only dominators within it, whose fronts are exact.
#ifndef CONEFRONT_RANK_ONE_PASS_H
#define CONEFRONT_RANK_ONE_PASS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_presort.h"
#include "rank_fronts.h"
#include "rank_scratch.h"
#include "rank_sweep.h"

namespace ranking {

using front::Index;

// Groups per leaf of the tree, at most.
constexpr Index TREE_LEAF = 8;

// Nodes of the implicit tree over n groups: node i covers a range of tree
// positions, its children 2 i + 1 and 2 i + 2 the halves (the first one the
// smaller), leaves LEAF or fewer; depth at most ceil(log2(n / LEAF)) + 1.
inline std::size_t treeNodes(std::int32_t n)
{
    std::size_t nodes = 1;
    while (nodes * static_cast<std::size_t>(TREE_LEAF) < static_cast<std::size_t>(n))
        nodes *= 2;
    return 2 * nodes;
}

// The k-d tree over the groups, rows 1..M - 1 (`rows` of them). Group
// positions in tree order: values[t rows + k - 1] is row k of the group at
// position t, front[t] its front (0 until it has one). Node i: low[i rows ..]
// and high[i rows ..] the least and greatest value of each row below it, top[i]
// the highest front below it.
struct RankTree {
    std::int32_t rows;
    double* values;
    Index* front;
    double* low;
    double* high;
    Index* top;

    const double* at(Index t) const { return values + static_cast<std::size_t>(t) * static_cast<std::size_t>(rows); }

    // The node's box and, for inner nodes, its children's, over positions
    // [lo, hi).
    void box(std::size_t i, Index lo, Index hi)
    {
        double* l = low + i * static_cast<std::size_t>(rows);
        double* h = high + i * static_cast<std::size_t>(rows);
        std::copy_n(at(lo), rows, l);
        std::copy_n(at(lo), rows, h);
        for (Index t = lo + 1; t < hi; ++t) {
            const double* v = at(t);
            for (std::int32_t k = 0; k < rows; ++k) {
                l[k] = v[k] < l[k] ? v[k] : l[k];
                h[k] = v[k] > h[k] ? v[k] : h[k];
            }
        }
        top[i] = 0;
    }

    // Gives the group at position t front r.
    void give(Index t, Index n, Index r)
    {
        front[t] = r;
        std::size_t i = 0;
        Index lo = 0;
        Index hi = n;
        while (true) {
            top[i] = std::max(top[i], r);
            if (hi - lo <= TREE_LEAF)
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
    // at row 1), 0 when none; stops once it reaches `cap`.
    Index highestBelow(const double* x, Index n, Index cap) const
    {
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
            const double* l = low + v.i * static_cast<std::size_t>(rows);
            const double* h = high + v.i * static_cast<std::size_t>(rows);
            bool outside = false;
            bool inside = true;
            for (std::int32_t k = 0; k < rows; ++k) {
                outside |= l[k] > x[k];
                inside &= h[k] <= x[k];
            }
            if (outside)
                continue;
            if (inside) {
                best = top[v.i];
                continue;
            }
            if (v.hi - v.lo <= TREE_LEAF) {
                for (Index t = v.lo; t < v.hi; ++t) {
                    if (front[t] <= best)
                        continue;
                    const double* y = at(t);
                    bool below = true;
                    for (std::int32_t k = 0; k < rows; ++k)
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

// Scratch of the one-pass path for N columns, after at most alignof(double)
// bytes of padding: the groups' rows 1..M - 1 in tree order, the nodes' boxes
// (2 (M - 1) doubles each), then the nodes' highest fronts, and N each of
// column numbers, group starts, tree positions, fronts in tree order and
// front sizes.
inline std::size_t onePassScratchBytes(std::int32_t N, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(N);
    const auto rows = static_cast<std::size_t>(M - 1);
    const std::size_t nodes = treeNodes(N);
    return alignof(double) + (n + 2 * nodes) * rows * sizeof(double) + nodes * sizeof(Index)
           + 5 * (n + 1) * sizeof(Index);
}

// M >= 4; scratch holds onePassScratchBytes(N, M) bytes.
inline Index rankInOnePass(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count,
                           void* scratch)
{
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(double) - 1) / alignof(double) * alignof(double);
    auto* at = reinterpret_cast<unsigned char*>(address);
    const auto n = static_cast<std::size_t>(N);
    const std::int32_t rows = M - 1;
    const std::size_t nodes = treeNodes(N);
    RankTree tree{};
    tree.rows = rows;
    tree.values = take<double>(at, n * static_cast<std::size_t>(rows));
    tree.low = take<double>(at, nodes * static_cast<std::size_t>(rows));
    tree.high = take<double>(at, nodes * static_cast<std::size_t>(rows));
    tree.top = take<Index>(at, nodes);
    Index* numbers = take<Index>(at, n + 1);
    Index* starts = take<Index>(at, n + 1); // group g: numbers[starts[g], starts[g + 1])
    Index* where = take<Index>(at, n + 1);  // group -> tree position, then tree position -> group
    tree.front = take<Index>(at, n + 1);
    Tally tally{take<Index>(at, n + 1), count};

    Index candidates = 0;
    for (std::int32_t j = 0; j < N; ++j) {
        if (front::hasNaN(M, columnOf(objectives, M, j))) {
            ranks[j] = 1;
            continue;
        }
        numbers[candidates++] = j;
        ranks[j] = UNRANKED;
    }
    if (candidates < N)
        tally.add(1, N - candidates);
    if (candidates == 0)
        return tally.last();
    front::sortLexicographic(N, M, objectives, candidates, numbers);
    Index groups = 0;
    for (Index p = 0; p < candidates; ++p)
        if (p == 0
            || !front::sameValues(M, columnOf(objectives, M, numbers[p]), columnOf(objectives, M, numbers[p - 1])))
            starts[groups++] = p;
    starts[groups] = candidates;

    // The tree: groups in `where` (tree position -> group) split at the
    // median of one row after another, then their rows copied in that order
    // and `where` turned around (group -> tree position) in tree.front.
    auto row = [&](Index g, std::int32_t k) { return columnOf(objectives, M, numbers[starts[g]])[k]; };
    for (Index g = 0; g < groups; ++g)
        where[g] = g;
    struct Span {
        std::size_t i;
        Index lo, hi;
        std::int32_t k;
    };
    Span spans[72];
    std::int32_t depth = 0;
    spans[depth++] = {0, 0, groups, 1};
    while (depth > 0) {
        const Span s = spans[--depth];
        if (s.hi - s.lo <= TREE_LEAF)
            continue;
        const Index mid = s.lo + (s.hi - s.lo) / 2;
        const std::int32_t k = s.k;
        std::nth_element(where + s.lo, where + mid, where + s.hi,
                         [&](Index a, Index b) { return row(a, k) < row(b, k); });
        const std::int32_t next = k == rows ? 1 : k + 1;
        spans[depth++] = {2 * s.i + 1, s.lo, mid, next};
        spans[depth++] = {2 * s.i + 2, mid, s.hi, next};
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
    spans[depth++] = {0, 0, groups, 1};
    while (depth > 0) {
        const Span s = spans[--depth];
        tree.box(s.i, s.lo, s.hi);
        if (s.hi - s.lo <= TREE_LEAF)
            continue;
        const Index mid = s.lo + (s.hi - s.lo) / 2;
        spans[depth++] = {2 * s.i + 1, s.lo, mid, 0};
        spans[depth++] = {2 * s.i + 2, mid, s.hi, 0};
    }

    for (Index g = 0; g < groups; ++g) {
        const Index t = where[g];
        const Index r = tree.highestBelow(tree.at(t), groups, tally.limit) + 1;
        if (r > tally.limit) {
            tree.give(t, groups, r);
            continue;
        }
        tree.give(t, groups, r);
        tally.add(r, starts[g + 1] - starts[g]);
        for (Index p = starts[g]; p < starts[g + 1]; ++p)
            ranks[numbers[p]] = r;
    }
    const Index last = tally.last();
    unrankBeyond(N, ranks, last);
    return last;
}

// The choice between one pass and peeling (four rows and more, with
// scratch). Peeling costs a first-front filter per front, the one pass a
// search of the tree per column, which prunes well only while fronts are
// small: where there are many fronts. Their number is estimated by ranking
// an evenly spread sample of SAMPLE columns in one pass. Measured side by
// side (bench/frontrank_paths), the one pass is the faster one with four rows
// where such a sample has at least SAMPLE_FRONTS fronts (uniform data: 5 to
// 9 fronts, 1.5 to 1.9 times as fast from N = 10^4 on; data on one front, or
// mostly near it: 1 to 4), and slower with more rows on every kind of data
// measured; with an early stop it gains only on larger sets (from
// STOP_FROM columns on). Only the speed depends on this choice: both paths
// give the same result.
constexpr Index SAMPLE = 256;
constexpr Index SAMPLE_FRONTS = 5;
constexpr Index SAMPLE_FROM = 2 * SAMPLE;
constexpr Index STOP_FROM = 4096;

// Scratch of the choice, after at most alignof(double) bytes of padding: the
// sample's columns, its ranks and the one pass's scratch for it.
inline std::size_t sampleBytes(std::int32_t M)
{
    const auto s = static_cast<std::size_t>(SAMPLE);
    return alignof(double) + s * static_cast<std::size_t>(M) * sizeof(double) + s * sizeof(Index)
           + onePassScratchBytes(SAMPLE, M);
}

// True when the one pass is expected to be the faster path; scratch holds
// sampleBytes(M) bytes.
inline bool onePassPays(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index count, void* scratch)
{
    if (M != 4 || N < SAMPLE_FROM || (count < N && N < STOP_FROM))
        return false;
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(double) - 1) / alignof(double) * alignof(double);
    auto* at = reinterpret_cast<unsigned char*>(address);
    double* sample = take<double>(at, static_cast<std::size_t>(SAMPLE) * static_cast<std::size_t>(M));
    Index* ranks = take<Index>(at, static_cast<std::size_t>(SAMPLE));
    const Index stride = N / SAMPLE;
    for (Index i = 0; i < SAMPLE; ++i)
        std::copy_n(columnOf(objectives, M, i * stride), M, sample + static_cast<std::ptrdiff_t>(i) * M);
    return rankInOnePass(SAMPLE, M, sample, ranks, SAMPLE, at) >= SAMPLE_FRONTS;
}

} // namespace ranking

#endif
