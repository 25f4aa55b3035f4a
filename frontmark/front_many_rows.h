// The many-row scratch path (4 to 32 rows): equal columns collapsed, then
// for a few thousand the block filter, then the box tree or divide and conquer, chosen by a glance at a few candidates
// and by the box tree of a sample. Part of markFirstFront's translation unit.
#ifndef CONEFRONT_FRONT_MANY_ROWS_H
#define CONEFRONT_FRONT_MANY_ROWS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "column_matrix.h"
#include "front_boxes.h"
#include "front_comparisons.h"
#include "front_divide.h"
#include "front_presort.h"
#include "front_repeats.h"
#include "front_tuning.h"

namespace front {

// Scratch of the divide-and-conquer path for `count` columns, after at most
// alignof(double) bytes of padding: the distinct columns, two positions and
// a flag per column.
inline std::size_t divideBytes(Index count, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(count);
    return alignof(double) + n * static_cast<std::size_t>(M) * sizeof(double) + 2 * n * sizeof(Index) + n;
}

// The distinct columns' ranks in row k (see front_divide.h), column d's at
// ranks[d * stride + k]; column d is front[0] for d = 0, else
// front[groupEnd[d - 1]].
// False, when the row has more than MOST_RANKS distinct values. `values`
// holds MOST_RANKS entries.
inline bool rankRow(std::int32_t M, ColumnMatrix objectives, const std::int32_t* front, const Index* groupEnd,
                    Index distinct, std::int32_t k, double* values, front::Rank* ranks, std::int32_t stride)
{
    auto valueOf = [=](Index d) { return columnOf(objectives, M, front[d == 0 ? 0 : groupEnd[d - 1]])[k]; };
    Index seen = 0;
    for (Index d = 0; d < distinct; ++d) {
        const double v = valueOf(d);
        const Index at = static_cast<Index>(std::lower_bound(values, values + seen, v) - values);
        if (at < seen && !(v < values[at]))
            continue;
        if (seen == front::MOST_RANKS)
            return false;
        std::copy_backward(values + at, values + seen, values + seen + 1);
        values[at] = v;
        ++seen;
    }
    for (Index d = 0; d < distinct; ++d)
        ranks[static_cast<std::ptrdiff_t>(d) * stride + k] =
            static_cast<front::Rank>(std::lower_bound(values, values + seen, valueOf(d)) - values);
    return true;
}

// Candidates front[0, count), NaN-free, in any order, M > 1: marks each one
// another candidate dominates by the complement of its number. Sorts them
// lexicographically, collapses equal columns (equal columns share their
// verdict, and never dominate each other) and runs divideFront, on ranks
// where every row has few distinct values (the ranks take an eighth of the
// room of the copy, the rest holds the counts and tables), else on a copy.
inline void markByDividing(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front,
                           void* scratch, const FrontTuning& tuning)
{
    front::sortLexicographic(N, M, objectives, count, front, tuning.presort);
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(double) - 1) / alignof(double) * alignof(double);
    double* points = reinterpret_cast<double*>(address);
    Index* list = reinterpret_cast<Index*>(points + static_cast<std::ptrdiff_t>(count) * M);
    Index* groupEnd = list + count;
    unsigned char* dominated = reinterpret_cast<unsigned char*>(groupEnd + count);
    Index distinct = 0;
    for (Index p = 0; p < count;) {
        const double* x = columnOf(objectives, M, front[p]);
        Index end = p + 1;
        while (end < count && front::sameValues(M, columnOf(objectives, M, front[end]), x))
            ++end;
        groupEnd[distinct] = end;
        dominated[distinct] = 0;
        ++distinct;
        p = end;
    }
    const std::size_t room = static_cast<std::size_t>(count) * static_cast<std::size_t>(M) * sizeof(double);
    const std::int32_t stride = M <= 16 ? 16 : 32;
    const std::size_t rankBytes = static_cast<std::size_t>(distinct) * static_cast<std::size_t>(stride);
    const std::size_t tableFrom = rankBytes + front::MOST_RANKS * sizeof(Index);
    bool ranked = tuning.divideByRanks && room >= tableFrom + front::MOST_RANKS * sizeof(front::Cell);
    if (ranked) {
        auto* ranks = reinterpret_cast<front::Rank*>(points);
        std::fill_n(ranks, rankBytes, front::Rank{0});
        double values[front::MOST_RANKS];
        for (std::int32_t k = 0; k < M && ranked; ++k)
            ranked = rankRow(M, objectives, front, groupEnd, distinct, k, values, ranks, stride);
        if (ranked) {
            auto run = [&](auto columns) {
                columns.counts = reinterpret_cast<Index*>(ranks + rankBytes);
                columns.table = reinterpret_cast<front::Cell*>(ranks + tableFrom);
                columns.cells = (room - tableFrom) / sizeof(front::Cell);
                columns.tableWork = tuning.tableWork;
                front::divideFront(columns, list, 0, distinct);
            };
            if (stride == 16)
                run(front::DistinctColumns<front::Rank, 16>{M, ranks, dominated});
            else
                run(front::DistinctColumns<front::Rank, 32>{M, ranks, dominated});
        }
    }
    if (!ranked) {
        for (Index d = 0; d < distinct; ++d)
            std::copy_n(columnOf(objectives, M, front[d == 0 ? 0 : groupEnd[d - 1]]), M,
                        points + static_cast<std::ptrdiff_t>(d) * M);
        const front::DistinctColumns<double> columns{M, points, dominated};
        front::divideFront(columns, list, 0, distinct);
    }
    for (Index d = 0, p = 0; d < distinct; p = groupEnd[d++])
        if (dominated[d])
            for (Index g = p; g < groupEnd[d]; ++g)
                front[g] = ~front[g];
}

// Scratch of the many-row path for N columns, after at most alignof(double)
// bytes of padding: a chain entry per column for its repeats, then the box
// tree, divide and conquer or the table that finds repeats, one at a time.
inline std::size_t manyRowBytes(std::int32_t N, std::int32_t M)
{
    const std::size_t work =
        std::max({front::boxTreeBytes(N, M), divideBytes(N, M), front::repeatSlots(N) * sizeof(Index)});
    return alignof(double) + static_cast<std::size_t>(N) * sizeof(Index) + work;
}

// True when a glance at an evenly spread sample of `pick` of the candidates
// front[0, count) shows boxes will not prune: two rows exactly opposed
// (ordered by one, strictly increasing, the other strictly decreases, so no
// box lies below another in both), or, past `tiedFrom` candidates, every row
// taking few distinct values (at most one in eight of the sample: the median
// splits then leave boxes that overlap in every row). Needs pick indices and
// pick doubles at `work`. Only shapes the path taken, never a verdict.
inline bool boxesWillNotPrune(std::int32_t M, ColumnMatrix objectives, Index count, const std::int32_t* front,
                              Index pick, Index tiedFrom, void* work)
{
    auto address = reinterpret_cast<std::uintptr_t>(work);
    address = (address + alignof(double) - 1) / alignof(double) * alignof(double);
    double* values = reinterpret_cast<double*>(address);
    Index* order = reinterpret_cast<Index*>(values + pick);
    const Index stride = count / pick;
    auto at = [=](Index i, std::int32_t k) { return columnOf(objectives, M, front[i * stride])[k]; };
    // The sample in increasing row k, its values in values[0, pick); returns
    // how many distinct values row k takes there.
    auto sortBy = [=](std::int32_t k) {
        for (Index i = 0; i < pick; ++i) {
            order[i] = i;
            values[i] = at(i, k);
        }
        std::sort(order, order + pick, [values](Index p, Index q) { return values[p] < values[q]; });
        Index distinct = 1;
        for (Index i = 1; i < pick; ++i)
            distinct += values[order[i]] > values[order[i - 1]];
        return distinct;
    };
    for (std::int32_t a = 0; a < M; ++a)
        for (std::int32_t b = a + 1; b < M; ++b) {
            // Opposed rows step in opposite directions between any two
            // columns, so also between neighbours in sample order; on most
            // data this ends at the first few steps, before any sort.
            Index i = 1;
            for (; i < pick; ++i) {
                const double ai = at(i, a), ap = at(i - 1, a), bi = at(i, b), bp = at(i - 1, b);
                if (!((ai < ap && bi > bp) || (ai > ap && bi < bp)))
                    break;
            }
            if (i < pick || sortBy(a) < pick)
                continue;
            for (i = 1; i < pick && at(order[i], b) < at(order[i - 1], b);)
                ++i;
            if (i == pick)
                return true;
        }
    if (count <= tiedFrom)
        return false;
    for (std::int32_t k = 0; k < M; ++k)
        if (8 * static_cast<std::int64_t>(sortBy(k)) > pick)
            return false;
    return true;
}

// The many-row scratch path, for candidates front[0, count) with M at most
// BOX_MAX_ROWS: leaves the front in front[0, f), returns f. Equal columns
// are collapsed to one of each group first. Up to tuning.filterUpTo of
// them, the block filter (filterByBlocks) decides where the front is small;
// where it stops, the box tree decides the rest where it prunes, else divide and conquer, whose cost does not depend on
// how the columns lie.
//
// Which, first a glance at tuning.glanceColumns candidates may show
// (boxesWillNotPrune), else a box tree over an evenly spread sample of at
// most tuning.sampleColumns candidates, built in the scratch and deciding
// its own columns (when the sample is every candidate, that is the box
// tree's answer): boxes do not prune when that takes more than
// tuning.divideAbove column tests per leaf.
inline Index markManyRows(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index candidates,
                          std::int32_t* front, void* scratch, const FrontTuning& tuning)
{
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(Index) - 1) / alignof(Index) * alignof(Index);
    Index* next = reinterpret_cast<Index*>(address);
    void* work = next + N;
    Index count = front::collapseRepeats(M, objectives, candidates, front, next, static_cast<Index*>(work));
    const bool sure = tuning.divideAbove <= 0.0
                      || (tuning.divideAbove < std::numeric_limits<double>::infinity() && count >= 2 * front::BOX
                          && tuning.glanceColumns > 1
                          && boxesWillNotPrune(M, objectives, count, front, std::min(count, tuning.glanceColumns),
                                               tuning.sampleColumns, work));
    // Up to a few thousand candidates with a small front, the block filter
    // alone decides; where it stops, those it found dominated are dropped
    // and the rest go on (the front is among them).
    if (!sure && count <= tuning.filterUpTo && tuning.filterKept > 0) {
        const Index done = front::filterByBlocks(M, objectives, count, front, work, tuning.filterKept,
                                                 tuning.filterTests);
        Index left = 0;
        for (Index p = 0; p < count; ++p)
            if (front[p] >= 0)
                front[left++] = front[p];
        if (done == count)
            return front::expandRepeats(left, front, next);
        count = left;
    }

    const Index pick = sure ? 1 : std::max<Index>(1, std::min(count, tuning.sampleColumns));
    const Index stride = count / pick;
    std::int32_t* marks = pick == count ? front : nullptr;
    // The sample stops as soon as its tests reach the bound.
    const Index leaves = front::boxLeaves(pick);
    const double bound = tuning.divideAbove * leaves;
    std::int64_t tests = 0;
    if (!sure) {
        front::BoxTree sample = front::boxTree(pick, M, work);
        front::buildBoxTree(
            sample, [=](Index p) { return columnOf(objectives, M, front[p * stride]); }, marks);
        for (Index b = 0; b < leaves && static_cast<double>(tests) < bound; ++b)
            tests += front::queryLeaf(sample, b, marks);
    }
    if (sure || static_cast<double>(tests) >= bound) {
        for (Index p = 0; p < count; ++p)
            front[p] = front[p] < 0 ? ~front[p] : front[p];
        markByDividing(N, M, objectives, count, front, work, tuning);
    } else if (marks == nullptr) {
        front::BoxTree tree = front::boxTree(count, M, work);
        front::buildBoxTree(
            tree, [=](Index p) { return columnOf(objectives, M, front[p]); }, front);
        for (Index b = 0; b < front::boxLeaves(count); ++b)
            front::queryLeaf(tree, b, front);
    }
    Index kept = 0;
    for (Index p = 0; p < count; ++p)
        if (front[p] >= 0)
            front[kept++] = front[p];
    return front::expandRepeats(kept, front, next);
}

} // namespace front

#endif
