// The many-row scratch path's pivot partition: a tree in which each node is
// a pivot column, non-dominated among the columns of its subtree, and its
// children are the groups of those columns by their mask against the pivot
// (bit k set when x_k >= pivot_k), each group again such a subtree.
//
// Exactness: only ordered comparisons of input values decide; the masks are
// such comparisons, and the arithmetic that picks a pivot only shapes the
// tree. Column a can dominate column b only when mask(a) is within mask(b):
// where a_k >= p_k > b_k, a is not <= b. A column with every bit set is >=
// the pivot in every row and, being distinct from it (equal columns are
// collapsed before this path, -0 equal to +0 under ==), greater in some: the
// pivot dominates it. Groups are taken in increasing mask, so every group
// that can hold a dominator of a column comes before that column's group; a
// column is marked only when some column of the tree dominates it (a column
// that is itself dominated may be the one found: whatever it dominates, its
// own dominator does too), and anything dominated is dominated by a front
// column, which is never marked, so a search that enters every group whose
// mask is within the column's finds one.
#ifndef CONEFRONT_FRONT_PIVOTS_H
#define CONEFRONT_FRONT_PIVOTS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_rows.h"
#include "scratch_layout.h"

namespace front {

// The path serves at most this many rows: masks fit 16 bits, and the bins of
// the sort by mask and the list of a group's subset groups (three tables of
// 2^M + 1 positions) live on the stack.
constexpr std::int32_t PIVOT_MAX_ROWS = 10;
// Sets of at most this many columns are decided pair by pair under a pivot
// (measured).
constexpr Index PIVOT_LEAF = 8;
// Nodes this deep decide their columns pair by pair, so that the build's
// recursion and a search's stack stay bounded (at most this deep).
constexpr std::int32_t PIVOT_DEPTH = 48;
// A set of more columns than this at that depth means the pivots split off
// few columns a level (fronts skewed over several decades do that): the tree
// gives up rather than decide it pair by pair, whose cost grows with the
// square of the set.
constexpr Index PIVOT_DEEP_PAIRS = 256;
// It gives up as well where a set d >= this many levels down still holds
// more than 2^(2 - d) of the candidates (a quarter at this depth, halving a
// level; pivots split a set into up to 2^M groups): pivots that split so
// little make each level cost a pass over most of them.
constexpr std::int32_t PIVOT_SKEW_DEPTH = 4;

using PivotMask = std::uint16_t;

// Scratch of the pivot tree over `count` columns of M rows, after at most
// alignof(double) bytes of padding: a copy of the columns, an end and a
// mask per column.
inline std::size_t pivotBytes(Index count, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(count);
    return alignof(double) + n * static_cast<std::size_t>(M) * sizeof(double) + n * (sizeof(Index) + sizeof(PivotMask));
}

struct PivotTree {
    std::int32_t M;
    PivotMask all;       // every bit set
    Index leaf;          // sets of at most this many are decided pair by pair,
    std::int32_t deepest; // as are sets at this depth
    Index deepPairs;      // of at most this many columns; a larger one there
    Index count;          // or a skewed one (PIVOT_SKEW_DEPTH), of the candidates
    bool gaveUp;          // stops the build
    double* points;      // position p's column at points[p * M]
    Index* end;          // the subtree at position p spans positions [p, spanEnd(p)); its
                         // complement marks a node whose children are all leaves
    PivotMask* mask;     // position p's mask against its parent's pivot
    std::int32_t* front; // position p's column number, its complement once dominated
    Index* starts;       // 2^M + 1 bins of the sort by mask
    Index* fill;
    Index* subsets;      // a group's subset groups, 2^M at most
    const double* at(Index p) const { return points + static_cast<std::ptrdiff_t>(p) * M; }
    Index spanEnd(Index p) const { return end[p] < 0 ? ~end[p] : end[p]; }
};

// The mask of x against the pivot p; sets `below` when p < x in some row
// (then, with every bit set, p dominates x).
inline PivotMask maskAgainst(std::int32_t M, const double* p, const double* x, bool& below)
{
    unsigned m = 0;
    bool lt = false;
    for (std::int32_t k = 0; k < M; ++k) {
        m |= static_cast<unsigned>(p[k] <= x[k]) << k;
        lt |= p[k] < x[k];
    }
    below = lt;
    return static_cast<PivotMask>(m);
}

// True when a column of the subtrees among the siblings at [from, stop)
// whose masks are within m dominates x; a subtree is searched only where
// the masks of x against its pivots allow.
template <std::int32_t Rows>
bool pivotsDominate(const PivotTree& t, Index from, Index stop, PivotMask m, const double* x)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    auto at = [&](Index p) { return t.points + static_cast<std::ptrdiff_t>(p) * M; };
    struct Level {
        Index at;
        Index stop;
        PivotMask m;
    };
    Level levels[PIVOT_DEPTH + 3];
    std::int32_t depth = 0;
    levels[depth++] = {from, stop, m};
    while (depth > 0) {
        Level& level = levels[depth - 1];
        Index c = level.at;
        const Index last = level.stop;
        const unsigned outside = static_cast<unsigned>(~level.m) & t.all;
        bool deeper = false;
        while (c < last && !deeper) {
            const Index e = t.spanEnd(c);
            if ((t.mask[c] & outside) == 0) {
                bool below = false;
                const PivotMask cm = maskAgainst(M, at(c), x, below);
                if (cm == t.all && below)
                    return true;
                if (t.end[c] < 0) {
                    // Leaves only, side by side: each tested in turn, without masks.
                    for (Index q = c + 1; q < e; ++q)
                        if (dominates(M, at(q), x))
                            return true;
                } else if (c + 1 < e) {
                    level.at = e;
                    levels[depth] = {c + 1, e, cm};
                    deeper = true;
                }
            }
            c = e;
        }
        if (deeper)
            ++depth;
        else
            --depth;
    }
    return false;
}

// Swaps positions a and b: columns, numbers and masks.
template <std::int32_t Rows>
void swapPositions(PivotTree& t, Index a, Index b)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    std::swap_ranges(t.points + static_cast<std::ptrdiff_t>(a) * M, t.points + static_cast<std::ptrdiff_t>(a) * M + M,
                     t.points + static_cast<std::ptrdiff_t>(b) * M);
    std::swap(t.front[a], t.front[b]);
    std::swap(t.mask[a], t.mask[b]);
}

// Moves to position lo a column of [lo, hi) that no other column there
// dominates: the least by the largest of its rows scaled to the box
// [low, high] that holds the set (a central column), ties by row sum, then
// lexicographically. Every part of that key is no larger for a dominator
// (rounded subtraction and scaling by a non-negative factor are monotone, as
// is the sum), and a dominator is lexicographically smaller, so the least
// column is non-dominated. The box of a group is its parent's cut at the
// parent's pivot, so that no pass over the group measures it.
template <std::int32_t Rows>
void choosePivot(PivotTree& t, Index lo, Index hi, const double* low, const double* high)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    auto at = [&](Index p) { return t.points + static_cast<std::ptrdiff_t>(p) * M; };
    double least[PIVOT_MAX_ROWS];
    double scale[PIVOT_MAX_ROWS];
    for (std::int32_t k = 0; k < M; ++k) {
        least[k] = low[k];
        scale[k] = high[k];
    }
    // A row whose range is empty or not finite counts as 0 throughout, so
    // no key is NaN: then x - least is finite and at most the range (x lies
    // in the box).
    for (std::int32_t k = 0; k < M; ++k) {
        const double range = scale[k] - least[k];
        const double r = 1.0 / range;
        scale[k] = range > 0.0 && range <= std::numeric_limits<double>::max() && r <= std::numeric_limits<double>::max()
                       ? r
                       : 0.0;
        if (scale[k] == 0.0)
            least[k] = 0.0;
    }
    auto key = [&](const double* x) {
        double most = 0.0;
        for (std::int32_t k = 0; k < M; ++k) {
            const double v = scale[k] == 0.0 ? 0.0 : (x[k] - least[k]) * scale[k];
            most = v > most ? v : most;
        }
        return most;
    };
    Index best = lo;
    double bestKey = key(at(lo));
    double bestSum = sumKey(M, at(lo));
    for (Index p = lo + 1; p < hi; ++p) {
        const double* x = at(p);
        const double v = key(x);
        if (v > bestKey)
            continue;
        const double sum = sumKey(M, x);
        if (v < bestKey || sum < bestSum || (sum == bestSum && lexLess(M, x, at(best)))) {
            best = p;
            bestKey = v;
            bestSum = sum;
        }
    }
    if (best != lo)
        swapPositions<Rows>(t, lo, best);
}

// Sorts positions [lo, hi) in place by bin (mask + 1) mod 2^M, so that the
// columns with every bit set come first and the rest by increasing mask.
template <std::int32_t Rows>
void sortByMask(PivotTree& t, Index lo, Index hi)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    const Index bins = Index{1} << M;
    auto bin = [&t](Index p) { return static_cast<Index>((t.mask[p] + 1u) & t.all); };
    std::fill_n(t.starts, bins + 1, Index{0});
    for (Index p = lo; p < hi; ++p)
        ++t.starts[bin(p) + 1];
    t.starts[0] = lo;
    for (Index b = 0; b < bins; ++b)
        t.starts[b + 1] += t.starts[b];
    std::copy_n(t.starts, bins, t.fill);
    for (Index b = 0; b < bins; ++b)
        while (t.fill[b] < t.starts[b + 1]) {
            const Index p = t.fill[b];
            const Index c = bin(p);
            if (c == b)
                ++t.fill[b];
            else
                swapPositions<Rows>(t, p, t.fill[c]++);
        }
}

// Decides the columns of positions [lo, hi) under the pivot at lo: those
// with every bit set are the pivot's; the rest, pair by pair where one
// mask is within the other. Each becomes a leaf of the pivot.
template <std::int32_t Rows>
void decidePairs(PivotTree& t, Index lo, Index hi)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    auto at = [&](Index p) { return t.points + static_cast<std::ptrdiff_t>(p) * M; };
    for (Index p = lo + 1; p < hi; ++p) {
        t.end[p] = p + 1;
        if (t.mask[p] == t.all)
            t.front[p] = ~t.front[p];
    }
    for (Index p = lo + 1; p < hi; ++p) {
        if (t.front[p] < 0)
            continue;
        for (Index q = lo + 1; q < hi; ++q)
            if (q != p && t.front[q] >= 0 && (t.mask[q] & ~t.mask[p]) == 0 && dominates(M, at(q), at(p))) {
                t.front[p] = ~t.front[p];
                break;
            }
    }
}

// Builds the subtree over positions [lo, hi), all of one group of the parent
// (or every candidate), and marks the columns dominated within it. The
// columns the pivot dominates form one block behind it, entered by no
// search (its mask has every bit set, and a column with that mask is
// dominated by the pivot before any child is entered).
template <std::int32_t Rows>
void buildPivotNode(PivotTree& t, Index lo, Index hi, std::int32_t depth, const double* low,
                           const double* high)
{
    const std::int32_t M = Rows > 0 ? Rows : t.M;
    auto at = [&](Index p) { return t.points + static_cast<std::ptrdiff_t>(p) * M; };
    t.end[lo] = hi;
    if (hi - lo <= 1)
        return;
    choosePivot<Rows>(t, lo, hi, low, high);
    const double* pivot = at(lo);
    for (Index p = lo + 1; p < hi; ++p) {
        bool below = false;
        t.mask[p] = maskAgainst(M, pivot, at(p), below);
    }
    if ((depth >= t.deepest && hi - lo > t.deepPairs)
        || (depth >= PIVOT_SKEW_DEPTH && hi - lo > t.count >> (depth - 2))) {
        t.gaveUp = true;
        return;
    }
    if (hi - lo <= t.leaf || depth >= t.deepest) {
        decidePairs<Rows>(t, lo, hi);
        t.end[lo] = ~hi;
        return;
    }
    sortByMask<Rows>(t, lo + 1, hi);
    Index p = lo + 1;
    if (t.mask[p] == t.all) {
        const Index start = p;
        for (; p < hi && t.mask[p] == t.all; ++p) {
            t.front[p] = ~t.front[p];
            t.end[p] = p + 1;
        }
        t.end[start] = p;
    }
    const Index first = lo + 1;
    while (p < hi) {
        const PivotMask g = t.mask[p];
        Index stop = p + 1;
        while (stop < hi && t.mask[stop] == g)
            ++stop;
        double childLow[PIVOT_MAX_ROWS];
        double childHigh[PIVOT_MAX_ROWS];
        for (std::int32_t k = 0; k < M; ++k) {
            const bool above = (g >> k & 1u) != 0;
            childLow[k] = above ? pivot[k] : low[k];
            childHigh[k] = above ? high[k] : pivot[k];
        }
        buildPivotNode<Rows>(t, p, stop, depth + 1, childLow, childHigh);
        if (t.gaveUp)
            return;
        t.mask[p] = g;
        // The group's columns not dominated within it, against the groups
        // before it whose masks are within g (those after it cannot hold
        // a dominator), listed once for the group, the nearest masks first.
        Index subsets = 0;
        for (Index c = first; c < p; c = t.spanEnd(c))
            if ((t.mask[c] & ~g) == 0)
                t.subsets[subsets++] = c;
        for (Index q = p; q < stop; ++q) {
            if (t.front[q] < 0)
                continue;
            for (Index i = subsets - 1; i >= 0; --i) {
                const Index c = t.subsets[i];
                if (pivotsDominate<Rows>(t, c, t.spanEnd(c), g, at(q))) {
                    t.front[q] = ~t.front[q];
                    break;
                }
            }
        }
        p = stop;
    }
}

// Candidates front[0, count), NaN-free and distinct, 4 <= M <= PIVOT_MAX_ROWS,
// `work` holding pivotBytes(count, M): marks each one another candidate
// dominates by the complement of its number, in the order the tree leaves
// them. Sets of at most `leaf` columns, and sets `deepest` levels down (at
// most PIVOT_DEPTH) of at most `deepPairs`, are decided pair by pair. False
// when a larger set reached that depth, or a set too large for its depth
// (PIVOT_SKEW_DEPTH): the tree gave up with some candidates
// undecided (in some order); every mark it made stands, for each is a
// dominator found.
inline bool markByPivots(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front, void* work,
                         Index leaf = PIVOT_LEAF, std::int32_t deepest = PIVOT_DEPTH,
                         Index deepPairs = PIVOT_DEEP_PAIRS)
{
    if (count <= 0)
        return true;
    unsigned char* const aligned = alignedFor<double>(work);
    Index starts[(1 << PIVOT_MAX_ROWS) + 1];
    Index fill[(1 << PIVOT_MAX_ROWS) + 1];
    Index subsets[(1 << PIVOT_MAX_ROWS) + 1];
    PivotTree t;
    t.M = M;
    t.all = static_cast<PivotMask>((1u << M) - 1u);
    t.leaf = leaf;
    t.deepest = std::min(std::max(deepest, 0), PIVOT_DEPTH);
    t.deepPairs = deepPairs;
    t.count = count;
    t.gaveUp = false;
    t.points = reinterpret_cast<double*>(aligned);
    t.end = reinterpret_cast<Index*>(t.points + static_cast<std::ptrdiff_t>(count) * M);
    t.mask = reinterpret_cast<PivotMask*>(t.end + count);
    t.front = front;
    t.starts = starts;
    t.fill = fill;
    t.subsets = subsets;
    for (Index p = 0; p < count; ++p) {
        std::copy_n(columnOf(objectives, M, front[p]), M, t.points + static_cast<std::ptrdiff_t>(p) * M);
        t.mask[p] = 0;
    }
    double low[PIVOT_MAX_ROWS];
    double high[PIVOT_MAX_ROWS];
    for (std::int32_t k = 0; k < M; ++k)
        low[k] = high[k] = t.at(0)[k];
    for (Index p = 1; p < count; ++p)
        for (std::int32_t k = 0; k < M; ++k) {
            low[k] = t.at(p)[k] < low[k] ? t.at(p)[k] : low[k];
            high[k] = t.at(p)[k] > high[k] ? t.at(p)[k] : high[k];
        }
    withRows(M, [&](auto rows) { buildPivotNode<rows()>(t, 0, count, 0, low, high); });
    return !t.gaveUp;
}

} // namespace front

#endif
