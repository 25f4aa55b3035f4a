// The two- and three-row sweeps. Candidates (NaN-free) are sorted
// lexicographically, so that every column that could dominate another comes
// strictly before it, and one pass decides each against the front found so
// far. Without scratch they read the matrix through column numbers; with
// scratch they sort and sweep records that hold a copy of each candidate's
// rows next to its number.
#ifndef CONEFRONT_FRONT_SWEEPS_H
#define CONEFRONT_FRONT_SWEEPS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "front_comparisons.h"
#include "front_presort.h"
#include "scratch_layout.h"

namespace front {

// Candidates front[0, count), NaN-free, sorted lexicographically. Leaves the
// front's columns in front[0, f) and returns f.
//
// A column is dominated exactly when some column of an earlier group of equal
// columns is no larger in rows 1 and 2. Those earlier columns are represented
// by a staircase of front columns, increasing in row 1 and strictly
// decreasing in row 2, kept sorted in front[retired, retired + steps); front
// columns that a later one covers in rows 1 and 2 are retired to
// front[0, retired). All of these lie before the group being examined.
template <class At>
Index sweepThreeRows(At at, Index count, std::int32_t* front)
{
    auto row = [at](Index j, int k) { return at(j)[k]; };
    Index retired = 0;
    Index steps = 0;
    Index p = 0;
    while (p < count) {
        const Index j = front[p];
        const double* x = at(j);
        Index end = p + 1;
        while (end < count && sameValues(3, at(front[end]), x))
            ++end;

        std::int32_t* stair = front + retired;
        // First step with row 1 above x[1]; the step before it has the least
        // row 2 of all steps with row 1 at most x[1].
        const Index above = static_cast<Index>(
            std::upper_bound(stair, stair + steps, x[1], [&](double v, Index s) { return v < row(s, 1); }) - stair);
        const bool dominated = above > 0 && row(stair[above - 1], 2) <= x[2];
        if (dominated) {
            p = end;
            continue;
        }

        // The group joins the front: move it next to the staircase.
        const Index group = end - p;
        for (Index g = 0; g < group; ++g)
            stair[steps + g] = front[p + g];
        // Steps covered by x in rows 1 and 2 start at the first step with
        // row 1 at least x[1] (at most one step has row 1 equal to x[1], and
        // its row 2 exceeds x[2]) and run while row 2 is at least x[2].
        Index from = above > 0 && row(stair[above - 1], 1) == x[1] ? above - 1 : above;
        Index to = from;
        while (to < steps && row(stair[to], 2) >= x[2])
            ++to;
        const Index covered = to - from;
        std::rotate(stair, stair + from, stair + to); // covered steps first
        retired += covered;
        stair += covered;
        steps -= covered;
        // Insert the group's first column where the covered steps were.
        std::rotate(stair + from, stair + steps, stair + steps + 1);
        ++steps;
        // Retire the rest of the group (equal columns) before the staircase.
        std::rotate(stair, stair + steps, stair + steps + group - 1);
        retired += group - 1;
        p = end;
    }
    return retired + steps;
}

// Entries of the two-row sweep's bin counts for N records: orderByKey's bins
// for one set of up to the default recordsOrderedUpTo records, and one more.
inline Index twoRowCounts(Index N)
{
    const Index most = PresortLimits().recordsOrderedUpTo;
    return orderByKeyBins(std::min(N, most), most) + 1;
}

// A candidate of two or three rows copied next to its column number, so that
// sorting and sweeping read the keys from one block in sorted order.
template <std::int32_t M>
struct Record {
    double x[M];
    std::int32_t j;
    std::int32_t tag; // three rows: bin ends while sorting, then the rank of row 1
};

// Bins of a counting sort of `count` entries on the three-row path: about
// count / 8, so that a bin holds a few entries and the counts a few bits per
// entry.
inline Index countingBins(Index count)
{
    Index bins = 1;
    while (static_cast<std::int64_t>(bins) * 8 < count)
        bins *= 2;
    return bins;
}

// Scratch of the two- and three-row paths, after at most alignof(Record)
// bytes of padding: one record array of N entries, then for two rows the bin
// counts of orderByKey; for three rows from COMPACT_THREE_ROWS_FROM on, the
// bin counts of countingBins (the list of positions is kept in the result
// vector), else a second record array.
template <std::int32_t M>
std::size_t recordScratchBytes(std::int32_t N)
{
    const std::size_t bytes = alignof(Record<M>) + static_cast<std::size_t>(N) * sizeof(Record<M>);
    if (M == 2)
        return bytes + static_cast<std::size_t>(twoRowCounts(N)) * sizeof(Index);
    if (N >= COMPACT_THREE_ROWS_FROM)
        return bytes + static_cast<std::size_t>(countingBins(N)) * sizeof(Index);
    return bytes + static_cast<std::size_t>(N) * sizeof(Record<M>);
}

// The first record of the scratch, aligned.
template <std::int32_t M>
Record<M>* firstRecord(void* scratch)
{
    return reinterpret_cast<Record<M>*>(alignedFor<Record<M>>(scratch));
}

// The two-row sweep over candidates in order of row 0 (equal row 0 adjacent,
// in any order), fed a run of them at a time; a group of equal row 0 never
// spans two runs. A candidate is dominated by an earlier group (smaller
// row 0) when its row 1 is at least the least row 1 of those groups, and
// within its group when its row 1 exceeds the group's least. So the order
// within a group does not matter, and heavy ties need no sort.
struct TwoRowSweep {
    double leastEarlier = std::numeric_limits<double>::quiet_NaN(); // NaN: no group yet

    // at(q), q in [0, n), is the q-th candidate of the run as a Record<2>
    // (or a reference to one); keep(j) takes each front column j, in run
    // order, once every at(q) up to its own has been read.
    template <class At, class Keep>
    void run(At at, Index n, Keep keep)
    {
        Index p = 0;
        while (p < n) {
            const double first = at(p).x[0];
            double groupLeast = at(p).x[1];
            Index end = p + 1;
            for (; end < n && at(end).x[0] == first; ++end)
                groupLeast = at(end).x[1] < groupLeast ? at(end).x[1] : groupLeast;
            for (Index g = p; g < end; ++g) {
                const Record<2>& e = at(g);
                if (!(leastEarlier <= e.x[1] || e.x[1] > groupLeast))
                    keep(e.j);
            }
            leastEarlier = !(groupLeast >= leastEarlier) ? groupLeast : leastEarlier;
            p = end;
        }
    }
};

// Two rows without scratch (none is advised), N <= LOCAL_TWO_ROWS (6 KiB):
// the NaN-free columns that the running pivot (least row sum so far; at
// first +inf, dominating nothing) leaves are copied to a local block, sorted
// by row 0 and swept, the entries written at once (the result vector is
// free meanwhile). Old time over new, one process, alternated, taskset -c 8:
// against the set-aside, block sort and spreading out, the 20 optimiser
// files of M = 2, N = 100 1.12 to 1.68 (median 1.28); against the records
// through scratch, their 20 unions of N = 200 1.49 to 2.46; chains, decades,
// uniform and fronts at N = 32 to 256 0.96 to 1.87 (fronts 1.19 at 256).
constexpr Index LOCAL_TWO_ROWS = 256;
inline void markTwoRowsLocal(std::int32_t N, ColumnMatrix objectives, std::int32_t* front)
{
    Record<2> block[LOCAL_TWO_ROWS];
    Index count = 0;
    double pivot[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double pivotSum = pivot[0];
    for (std::int32_t j = 0; j < N; ++j) {
        const double* x = columnOf(objectives, 2, j);
        const bool nan = hasNaN(2, x);
        front[j] = nan ? j + 1 : NO_COLUMN;
        if (nan || dominates<2>(2, pivot, x))
            continue;
        block[count++] = {{x[0], x[1]}, j, 0};
        const double sum = x[0] + x[1]; // NaN for both infinities: no pivot
        if (sum < pivotSum) {
            pivot[0] = x[0];
            pivot[1] = x[1];
            pivotSum = sum;
        }
    }
    std::sort(block, block + count, [](const Record<2>& a, const Record<2>& b) { return a.x[0] < b.x[0]; });
    TwoRowSweep().run([&block](Index q) -> const Record<2>& { return block[q]; }, count,
                      [front](std::int32_t j) { front[j] = j + 1; });
}

// The least and greatest row k of the records r[0, count), count >= 1.
template <std::int32_t M>
void rowRange(const Record<M>* r, Index count, std::int32_t k, double& lo, double& hi)
{
    lo = r[0].x[k];
    hi = lo;
    for (Index p = 1; p < count; ++p) {
        lo = r[p].x[k] < lo ? r[p].x[k] : lo;
        hi = r[p].x[k] > hi ? r[p].x[k] : hi;
    }
}

// The two-row sweep over the candidates front[0, count), columns of
// `objectives` whose row 0 lies in [lo, hi], through the records r (N of
// them) and `counts` (room for twoRowCounts(count) entries); where `copied`
// (only where N <= limits.recordsOrderedUpTo) r[p] already holds candidate p.
// Sets of up to limits.recordsOrderedUpTo records are ordered through their
// positions, listed in front; larger sets are copied from the matrix into
// runs of about limits.recordsPerRun by the map of row 0 (a counting sort,
// each run written as one stream), and each run is ordered so in its own
// part of front. The front's column numbers go to front[0, f); returns f.
inline Index sweepTwoRecords(ColumnMatrix objectives, Record<2>* r, bool copied, Index count, double lo, double hi,
                             std::int32_t* front, Index* counts, const PresortLimits& limits)
{
    auto row0 = [](const Record<2>& e) { return e.x[0]; };
    TwoRowSweep sweep;
    Index f = 0;
    auto keep = [front, &f](std::int32_t j) { front[f++] = j; };
    // Positions of run [start, end) go to front[start, end); the sweep's
    // output front[0, f) stays at or before the position being read.
    auto orderAndSweep = [&](Index start, Index end, double runLo, double runHi) {
        orderByKey(r + start, end - start, runLo, runHi, row0, front + start, counts, twoRowCounts(count) - 1, limits);
        sweep.run([base = r + start, order = front + start](Index q) -> const Record<2>& { return base[order[q]]; },
                  end - start, keep);
    };
    auto at = [objectives, front](Index p) { return columnOf(objectives, 2, front[p]); };
    Index runs = 2;
    while (runs < 1024 && static_cast<std::int64_t>(runs) * limits.recordsPerRun < count)
        runs *= 2;
    auto row0At = [&at](Index p) { return at(p)[0]; };
    const BinMap map = count > limits.recordsOrderedUpTo ? spreadMap(lo, hi, count, row0At, runs)
                                                         : BinMap{lo, 0.0, 1}; // not usable: one set
    if (!map.usable()) {
        for (Index p = 0; !copied && p < count; ++p)
            r[p] = {{at(p)[0], at(p)[1]}, front[p], 0};
        orderAndSweep(0, count, lo, hi);
        return f;
    }
    // Copied from the matrix into runs rather than distributed in place, whose
    // swaps wait on each other: with the eight kinds of front_data.h at
    // 3 * 10^5 to 3 * 10^6 columns, 1.15 to 1.38 times as fast (uniform 0.96
    // to 1.01), the kernel before and after side by side in one process
    // pinned with taskset, 5 samples a point.
    Index end[1024] = {};
    for (Index p = 0; p < count; ++p)
        ++end[map(at(p)[0])];
    for (Index b = 0, total = 0; b < runs; ++b) {
        total += end[b];
        end[b] = total - end[b]; // start of run b, for now
    }
    for (Index p = 0; p < count; ++p) {
        const double* x = at(p);
        r[end[map(x[0])]++] = {{x[0], x[1]}, front[p], 0};
    }
    // The records hold the column numbers now: front is free.
    for (Index b = 0, start = 0; b < runs; start = end[b++]) {
        if (end[b] > start) {
            double runLo, runHi;
            rowRange(r + start, end[b] - start, 0, runLo, runHi);
            orderAndSweep(start, end[b], runLo, runHi);
        }
    }
    return f;
}

// Strict lexicographic order of records equal in the rows before k, by rows
// k to M - 2.
template <std::int32_t M>
struct LessFromRow {
    std::int32_t k;

    bool operator()(const Record<M>& a, const Record<M>& b) const
    {
        for (std::int32_t s = k; s + 1 < M; ++s) {
            if (a.x[s] < b.x[s])
                return true;
            if (b.x[s] < a.x[s])
                return false;
        }
        return false;
    }
};

// Sorts the records r[0, count), equal in the rows before k, in place and
// lexicographically by rows k to M - 2 (the last row is left in no set
// order: the sweep takes a run of equal other rows by its least last row).
// Distributes them by the map of row k into bins of a few records each (an
// American flag pass); then a bin of many records that all share row k
// (heavy ties) is sorted the same way from row k + 1, a large bin of
// others is distributed again (at most `depth` more times, so that no
// input recurses deeply), any other bin is sorted by comparisons.
template <std::int32_t M>
void sortRecordsInPlace(Record<M>* r, Index count, std::int32_t k, std::int32_t depth, const PresortLimits& limits)
{
    const LessFromRow<M> lessFrom{k};
    if (count < limits.recordsBinnedFrom || count < 2) {
        std::sort(r, r + count, lessFrom);
        return;
    }
    double lo = 0.0;
    double hi = 0.0;
    rowRange(r, count, k, lo, hi);
    if (lo == hi) {
        // All equal in row k: sort from the next row, or done.
        if (k + 2 < M)
            sortRecordsInPlace<M>(r, count, k + 1, 2, limits);
        return;
    }
    const Index bins = orderByKeyBins(count, 1024); // at most the stack arrays of distributeBy
    const BinMap map = spreadMap(
        lo, hi, count, [r, k](Index p) { return r[p].x[k]; }, bins);
    if (!map.usable()) {
        std::sort(r, r + count, lessFrom);
        return;
    }
    Index end[1024];
    distributeBy(
        r, 0, count, bins, [map, k](const Record<M>& e) { return map(e.x[k]); }, end);
    Index start = 0;
    for (Index b = 0; b < bins; ++b) {
        const Index n = end[b] - start;
        bool tied = n > 16;
        for (Index p = start + 1; tied && p < end[b]; ++p)
            tied = r[p].x[k] == r[start].x[k];
        if (tied) {
            if (k + 2 < M)
                sortRecordsInPlace<M>(r + start, n, k + 1, 2, limits);
        } else if (n > 64 && depth > 0) {
            sortRecordsInPlace<M>(r + start, n, k, depth - 1, limits);
        } else {
            std::sort(r + start, r + end[b], lessFrom);
        }
        start = end[b];
    }
}

// Sorts the records in[0, count), equal in the rows before k, as
// sortRecordsInPlace does, through out[0, count), which is free, and so is
// binEnd (count entries): distributes by the map of row k into bins of a
// few records each in out; a bin of many records that all share row k
// (heavy ties) is sorted the same way from row k + 1, any other bin by
// comparisons. Each bin's end is kept in the tag of its first record while
// the bins are sorted, so that a bin's own sort may use binEnd. Returns in
// or out, whichever holds the result.
template <std::int32_t M>
Record<M>* sortRecordsFrom(Record<M>* in, Record<M>* out, Index count, std::int32_t k, Index* binEnd,
                           const PresortLimits& limits)
{
    const LessFromRow<M> lessFrom{k};
    if (count < limits.recordsBinnedFrom || count < 2) {
        std::sort(in, in + count, lessFrom);
        return in;
    }
    const Index bins = orderByKeyBins(count, MOST_BINS);
    double lo = 0.0;
    double hi = 0.0;
    rowRange(in, count, k, lo, hi);
    if (lo == hi) {
        // All equal in row k: sort from the next row, or done.
        return k + 2 < M ? sortRecordsFrom<M>(in, out, count, k + 1, binEnd, limits) : in;
    }
    const BinMap map = spreadMap(
        lo, hi, count, [in, k](Index p) { return in[p].x[k]; }, bins);
    if (!map.usable()) {
        std::sort(in, in + count, lessFrom);
        return in;
    }
    scatterByBins(
        in, out, count, map, [k](const Record<M>& r) { return r.x[k]; }, binEnd);
    Index start = 0;
    for (Index b = 0; b < bins; ++b) {
        if (binEnd[b] > start)
            out[start].tag = binEnd[b];
        start = binEnd[b];
    }
    for (start = 0; start < count;) {
        const Index end = out[start].tag;
        const Index n = end - start;
        bool tied = n > 16;
        for (Index p = start + 1; tied && p < end; ++p)
            tied = out[p].x[k] == out[start].x[k];
        if (tied && k + 2 < M) {
            const Record<M>* sorted = sortRecordsFrom<M>(out + start, in + start, n, k + 1, binEnd, limits);
            if (sorted != out + start)
                std::copy_n(sorted, n, out + start);
        } else if (!tied) {
            std::sort(out + start, out + end, lessFrom);
        }
        start = end;
    }
    return out;
}

// A record's row 1 with its position among the sorted records, for ranking
// row 1 where a second record array is free.
struct RowEntry {
    double v;
    Index p;
};

// Ranks row 1 of the sorted records r[0, count) as rankRowOne does, through
// `spare`, a free record array of count entries: entries of row 1 and
// position are sorted from one half of it into the other. binEnd (count
// entries) is free. Returns the number of ranks.
inline Index rankRowOneThroughSpare(Record<3>* r, Record<3>* spare, Index count, Index* binEnd,
                                    const PresortLimits& limits)
{
    static_assert(2 * sizeof(RowEntry) <= sizeof(Record<3>) && alignof(RowEntry) <= alignof(Record<3>),
                  "two row entries fit where a record was");
    RowEntry* byRow = reinterpret_cast<RowEntry*>(spare);
    for (Index p = 0; p < count; ++p)
        byRow[p] = {r[p].x[1], p};
    const RowEntry* ranked = binnedSort(
        byRow, byRow + count, count, binEnd, [](const RowEntry& e) { return e.v; },
        [](const RowEntry& a, const RowEntry& b) { return a.v < b.v; }, limits, true);
    Index ranks = 0;
    for (Index i = 0; i < count; ++i) {
        ranks += i == 0 || ranked[i - 1].v < ranked[i].v;
        r[ranked[i].p].tag = ranks - 1;
    }
    return ranks;
}

// The ranges of rows 0 and 1 over the three-row candidates.
struct RowRanges {
    double lo0 = std::numeric_limits<double>::infinity();
    double hi0 = -std::numeric_limits<double>::infinity();
    double lo1 = std::numeric_limits<double>::infinity();
    double hi1 = -std::numeric_limits<double>::infinity();

    void add(const double* x)
    {
        lo0 = x[0] < lo0 ? x[0] : lo0;
        hi0 = x[0] > hi0 ? x[0] : hi0;
        lo1 = x[1] < lo1 ? x[1] : lo1;
        hi1 = x[1] > hi1 ? x[1] : hi1;
    }
};

// Copies the three-row candidates front[0, count) (columns of `objectives`,
// row 0 in [lo, hi]) to the records r[0, count), sorted by rows 0 and 1: a
// counting sort straight from the matrix by the map of row 0 (one pass
// counts, one copies), so that no second record array is needed, then each
// bin sorted in place. counts has room for countingBins(count) entries.
inline void copySortedRecords(ColumnMatrix objectives, const std::int32_t* front, Index count, double lo, double hi,
                              Record<3>* r, Index* counts, const PresortLimits& limits)
{
    auto at = [objectives, front](Index p) { return columnOf(objectives, 3, front[p]); };
    const Index bins = countingBins(count);
    const BinMap map = spreadMap(
        lo, hi, count, [&at](Index p) { return at(p)[0]; }, bins);
    if (count < limits.recordsBinnedFrom || !(lo < hi) || !map.usable()) {
        for (Index p = 0; p < count; ++p) {
            const double* x = at(p);
            r[p] = {{x[0], x[1], x[2]}, front[p], 0};
        }
        sortRecordsInPlace<3>(r, count, 0, 2, limits);
        return;
    }
    std::fill_n(counts, bins, 0);
    for (Index p = 0; p < count; ++p)
        ++counts[map(at(p)[0])];
    Index total = 0;
    for (Index b = 0; b < bins; ++b) {
        const Index n = counts[b];
        counts[b] = total; // start of bin b, for now
        total += n;
    }
    for (Index p = 0; p < count; ++p) {
        const double* x = at(p);
        r[counts[map(x[0])]++] = {{x[0], x[1], x[2]}, front[p], 0};
    }
    Index start = 0;
    for (Index b = 0; b < bins; ++b) {
        sortRecordsInPlace<3>(r + start, counts[b] - start, 0, 1, limits);
        start = counts[b];
    }
}

// Ranks row 1 of the records r[0, count), which lies in [lo, hi]: each
// record's tag becomes the number of distinct row 1 values below its own, so
// equal values (-0 and +0 too) share a rank and ranks follow <. Returns the
// number of ranks. order[0, count) is free: it takes the records'
// positions, distributed by the map of row 1 into countingBins(count) bins
// (counts has room for them). A bin of up to 64 positions (nearly all) has
// its keys gathered into a local block first, all loads independent, so
// that their cache misses overlap; it is sorted there by insertion and
// ranked. A larger bin is ordered in place through its positions.
inline Index rankRowOne(Record<3>* r, Index count, double lo, double hi, std::int32_t* order, Index* counts,
                        const PresortLimits& limits)
{
    auto key = [r](std::int32_t p) { return r[p].x[1]; };
    auto less = [r](std::int32_t a, std::int32_t b) { return r[a].x[1] < r[b].x[1]; };
    Index ranks = 0;
    double last = 0.0;
    auto rankOne = [&](std::int32_t p, double v) {
        if (ranks == 0 || last < v) {
            ++ranks;
            last = v;
        }
        r[p].tag = ranks - 1;
    };
    auto rankPart = [&](Index s, Index e) {
        constexpr Index GATHERED = 64;
        if (e - s <= GATHERED) {
            double keys[GATHERED];
            std::int32_t at[GATHERED];
            const Index n = e - s;
            for (Index i = 0; i < n; ++i) {
                at[i] = order[s + i];
                keys[i] = key(at[i]);
            }
            for (Index i = 1; i < n; ++i) {
                const double kv = keys[i];
                const std::int32_t pv = at[i];
                Index q = i;
                for (; q > 0 && kv < keys[q - 1]; --q) {
                    keys[q] = keys[q - 1];
                    at[q] = at[q - 1];
                }
                keys[q] = kv;
                at[q] = pv;
            }
            for (Index i = 0; i < n; ++i)
                rankOne(at[i], keys[i]);
            return;
        }
        // A bin of heavy ties needs no sort.
        for (Index i = s + 1; i < e; ++i)
            if (!(key(order[i]) == key(order[s]))) {
                std::sort(order + s, order + e, less);
                break;
            }
        for (Index i = s; i < e; ++i)
            rankOne(order[i], key(order[i]));
    };
    const Index bins = countingBins(count);
    const BinMap map = spreadMap(lo, hi, count, key, bins);
    if (count < limits.recordsBinnedFrom || !(lo < hi) || !map.usable()) {
        for (Index p = 0; p < count; ++p)
            order[p] = p;
        rankPart(0, count);
        return ranks;
    }
    std::fill_n(counts, bins, 0);
    for (Index p = 0; p < count; ++p)
        ++counts[map(r[p].x[1])];
    Index total = 0;
    for (Index b = 0; b < bins; ++b) {
        const Index n = counts[b];
        counts[b] = total; // start of bin b, for now
        total += n;
    }
    for (Index p = 0; p < count; ++p)
        order[counts[map(r[p].x[1])]++] = p;
    Index start = 0;
    for (Index b = 0; b < bins; ++b) {
        rankPart(start, counts[b]);
        start = counts[b];
    }
    return ranks;
}

// Lowers the prefix minimum of row 2 in the Fenwick tree `least` (`ranks`
// entries) to x2 from rank `rank` on. Nodes further up cover more ranks:
// once one holds x2 or less, so do the rest.
inline void lowerFrom(double* least, Index ranks, Index rank, double x2)
{
    for (Index i = rank + 1; i <= ranks && !(least[i - 1] <= x2); i += i & -i)
        least[i - 1] = x2;
}

// The three-row sweep over runs of records sorted by rows 0 and 1 with
// row 1 ranked (`ranks` distinct values), read through `runs`: startsRun(p)
// (record p's rows 0 and 1 differ from record p - 1's), rank(p), x2(p) and
// j(p). A run of equal rows 0 and 1 keeps only its members of least row 2,
// and those exactly when no earlier run (lexicographically smaller in rows
// 0 and 1) is no larger in rows 1 and 2, that is when the least row 2 of
// the earlier front runs with row 1 at most x1 is above the run's least
// row 2 (dominated runs need not count: their dominators do). That least
// value is a prefix minimum over the rank of row 1 (equal values share a
// rank), kept in a Fenwick tree `least` of `ranks` entries (NaN while
// empty), so a run costs logarithmic time however long the staircase of the
// front gets. It starts at the run that starts at record p, the tree
// holding what the front runs before it hold and front[0, f) their columns.
// The front's column numbers go to front[0, f); returns f.
template <class Runs>
Index sweepThreeRuns(const Runs& runs, Index p, Index count, Index ranks, double* least, Index f, std::int32_t* front)
{
    while (p < count) {
        // A run of equal rows 0 and 1, in no set order of row 2: its members
        // of row 2 above the run's least are dominated by those at it, and
        // those are dominated exactly when an earlier run holds a front
        // column no larger in rows 1 and 2.
        const Index rank = runs.rank(p);
        double x2 = runs.x2(p);
        Index end = p + 1;
        for (; end < count && !runs.startsRun(end); ++end)
            x2 = runs.x2(end) < x2 ? runs.x2(end) : x2;
        bool dominated = false;
        for (Index i = rank + 1; i > 0 && !dominated; i -= i & -i)
            dominated = least[i - 1] <= x2;
        if (!dominated) {
            for (Index g = p; g < end; ++g)
                if (!(runs.x2(g) > x2))
                    front[f++] = runs.j(g);
            lowerFrom(least, ranks, rank, x2);
        }
        p = end;
    }
    return f;
}

// Most steps of the staircase that sweepThreeRunsOnSteps keeps.
constexpr Index STAIRCASE_MOST = 128;

// The staircase of the front runs swept so far in rows 1 and 2: row 1
// strictly increasing, row 2 strictly decreasing, no step covering another;
// at[s] is the position of a record of step s.
struct Staircase {
    double rowOne[STAIRCASE_MOST];
    double rowTwo[STAIRCASE_MOST];
    Index at[STAIRCASE_MOST];
    Index steps = 0;
};

// The three-row sweep of sweepThreeRuns without ranks, for fronts whose
// staircase stays short: the earlier front runs are represented by their
// staircase, so the least row 2 of those runs with row 1 at most x1 is the
// row 2 of the last step with row 1 <= x1, found by bisection. A run that is
// not dominated becomes a step, in place of the steps it covers (row 1 at
// least its own, row 2 at least its own): those can no longer decide
// anything that it does not. Only ordered comparisons decide, as in
// sweepThreeRuns, so the front is the same. Reads runs.x1(p) as well.
// The positions of the front's records go to front[0, f). Stops at the first
// run that would take the staircase past `most` <= STAIRCASE_MOST steps, or
// once more than a quarter of the records (past the first 32) are in the
// front (there the steps grow many and move often: concave data took 1.2 to
// 1.7 times the time of the logarithmic sweep), and returns its position
// (count when all are decided): the staircase then stands for the front runs
// before it.
template <class Runs>
Index sweepThreeRunsOnSteps(const Runs& runs, Index count, Index most, Staircase& stairs, Index& f, std::int32_t* front)
{
    double* rowOne = stairs.rowOne;
    double* rowTwo = stairs.rowTwo;
    Index steps = 0;
    Index p = 0;
    f = 0;
    while (p < count && f <= 32 + p / 4) {
        const double x1 = runs.x1(p);
        double x2 = runs.x2(p);
        Index end = p + 1;
        for (; end < count && !runs.startsRun(end); ++end)
            x2 = runs.x2(end) < x2 ? runs.x2(end) : x2;
        // Steps [0, at) have row 1 at most x1.
        Index at = 0;
        for (Index span = steps; span > 0;) {
            const Index half = span / 2;
            if (rowOne[at + half] <= x1) {
                at += half + 1;
                span -= half + 1;
            } else {
                span = half;
            }
        }
        if (at == 0 || !(rowTwo[at - 1] <= x2)) {
            // A step of equal row 1 has a larger row 2 (the run is not
            // dominated), and the steps from `at` on with row 2 at least x2
            // are covered: the new step takes their place.
            const Index from = at > 0 && rowOne[at - 1] == x1 ? at - 1 : at;
            Index to = at;
            while (to < steps && rowTwo[to] >= x2)
                ++to;
            const Index after = steps - (to - from) + 1;
            if (after > most)
                break;
            if (to == from) {
                // Nothing taken over: the steps from `at` on move up one.
                std::copy_backward(rowOne + to, rowOne + steps, rowOne + after);
                std::copy_backward(rowTwo + to, rowTwo + steps, rowTwo + after);
                std::copy_backward(stairs.at + to, stairs.at + steps, stairs.at + after);
            } else if (to > from + 1) {
                std::copy(rowOne + to, rowOne + steps, rowOne + from + 1);
                std::copy(rowTwo + to, rowTwo + steps, rowTwo + from + 1);
                std::copy(stairs.at + to, stairs.at + steps, stairs.at + from + 1);
            }
            rowOne[from] = x1;
            rowTwo[from] = x2;
            stairs.at[from] = p;
            steps = after;
            for (Index g = p; g < end; ++g)
                if (!(runs.x2(g) > x2))
                    front[f++] = g;
        }
        p = end;
    }
    stairs.steps = steps;
    return p;
}

// Sorted records with ranked row 1, as the sweep reads them in place.
struct SortedRecords {
    const Record<3>* r;

    bool startsRun(Index p) const { return !(r[p].x[0] == r[p - 1].x[0] && r[p].x[1] == r[p - 1].x[1]); }
    Index rank(Index p) const { return r[p].tag; }
    double x1(Index p) const { return r[p].x[1]; }
    double x2(Index p) const { return r[p].x[2]; }
    std::int32_t j(Index p) const { return r[p].j; }
};

// What the sweep keeps of a sorted record where the records are packed to
// half their size: row 2, the column number, and the rank of row 1,
// complemented (so negative) on the first record of each run of equal rows
// 0 and 1.
struct SweepEntry {
    double x2;
    std::int32_t j;
    std::int32_t rank;
};

// Sweep entries packed at `bytes`, read by byte copies.
struct PackedEntries {
    const unsigned char* bytes;

    SweepEntry at(Index p) const
    {
        SweepEntry e;
        std::memcpy(&e, bytes + static_cast<std::size_t>(p) * sizeof(SweepEntry), sizeof e);
        return e;
    }
    bool startsRun(Index p) const { return at(p).rank < 0; }
    Index rank(Index p) const { return at(p).rank < 0 ? ~at(p).rank : at(p).rank; }
    double x2(Index p) const { return at(p).x2; }
    std::int32_t j(Index p) const { return at(p).j; }
};

// Packs the sorted records r[0, count), row 1 ranked, in place into sweep
// entries at the start of their bytes: entry p overlaps only records up to
// p, which are read by then (byte copies, so no access of one type meets
// another). The bytes after the entries, half the records', are free.
inline void packRecords(Record<3>* r, Index count)
{
    static_assert(2 * sizeof(SweepEntry) == sizeof(Record<3>) && sizeof(SweepEntry) % alignof(double) == 0,
                  "the entries and the sweep's tree fit where the records were");
    unsigned char* bytes = reinterpret_cast<unsigned char*>(r);
    double x0 = 0.0;
    double x1 = 0.0;
    for (Index p = 0; p < count; ++p) {
        Record<3> c;
        std::memcpy(&c, bytes + static_cast<std::size_t>(p) * sizeof(Record<3>), sizeof c);
        const bool starts = p == 0 || !(c.x[0] == x0 && c.x[1] == x1);
        const SweepEntry e{c.x[2], c.j, starts ? ~c.tag : c.tag};
        std::memcpy(bytes + static_cast<std::size_t>(p) * sizeof(SweepEntry), &e, sizeof e);
        x0 = c.x[0];
        x1 = c.x[1];
    }
}

// The three-row scratch path over the candidates front[0, count), whose
// rows 0 and 1 lie in `ranges`, with recordScratchBytes<3>(N) bytes of
// scratch, in place: records sorted by rows 0 and 1 straight from the
// matrix, row 1 ranked through positions kept in front, the records packed
// to half their size, then the sweep. The front's column numbers go to
// front[0, f); returns f.
inline Index markThreeRecordsInPlace(ColumnMatrix objectives, std::int32_t N, Index count, const RowRanges& ranges,
                                     std::int32_t* front, void* scratch, const PresortLimits& limits)
{
    Record<3>* r = firstRecord<3>(scratch);
    Index* counts = reinterpret_cast<Index*>(r + N);
    copySortedRecords(objectives, front, count, ranges.lo0, ranges.hi0, r, counts, limits);
    // The records hold the column numbers now: front is free.
    const Index ranks = rankRowOne(r, count, ranges.lo1, ranges.hi1, front, counts, limits);
    // The sweep's tree takes the bytes the packing frees.
    packRecords(r, count);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(r);
    double* least = reinterpret_cast<double*>(bytes + static_cast<std::size_t>(count) * sizeof(SweepEntry));
    std::fill_n(least, ranks, std::numeric_limits<double>::quiet_NaN());
    return sweepThreeRuns(PackedEntries{bytes}, 0, count, ranks, least, 0, front);
}

// The same with two record arrays: the candidate records copied[0, count)
// are sorted into the second array (or stay); a sweep on a short staircase
// decides them while the front's staircase stays within
// limits.staircaseSteps and the front a small share. Past that (or at once) row 1
// is ranked through the free array and the logarithmic sweep decides the
// rest, its tree loaded with the staircase's steps, which stand for the
// front runs before. front[0, count) is free until a sweep.
inline Index markThreeRecordsThroughSpare(std::int32_t N, Index count, std::int32_t* front, void* scratch,
                                          const PresortLimits& limits)
{
    Record<3>* copied = firstRecord<3>(scratch);
    Record<3>* sorted = sortRecordsFrom<3>(copied, copied + N, count, 0, front, limits);
    Record<3>* spare = sorted == copied ? copied + N : copied;
    Staircase stairs;
    Index stop = 0;
    Index f = 0;
    if (limits.staircaseSteps > 0) {
        stop = sweepThreeRunsOnSteps(SortedRecords{sorted}, count, std::min(limits.staircaseSteps, STAIRCASE_MOST),
                                     stairs, f, front);
        // front[0, f) holds the positions of the front's records so far.
        if (stop == count) {
            for (Index i = 0; i < f; ++i)
                front[i] = sorted[front[i]].j;
            return f;
        }
        // The ranking takes front: the records kept so far carry their
        // column number complemented (negative) until it is done.
        for (Index i = 0; i < f; ++i)
            sorted[front[i]].j = ~sorted[front[i]].j;
    }
    const Index ranks = rankRowOneThroughSpare(sorted, spare, count, front, limits);
    // The ranking is done with the spare array: the sweep's tree takes it.
    double* least = reinterpret_cast<double*>(spare);
    std::fill_n(least, ranks, std::numeric_limits<double>::quiet_NaN());
    f = 0;
    for (Index p = 0; p < stop; ++p)
        if (sorted[p].j < 0) {
            sorted[p].j = ~sorted[p].j;
            front[f++] = sorted[p].j;
        }
    for (Index s = 0; s < stairs.steps; ++s)
        lowerFrom(least, ranks, sorted[stairs.at[s]].tag, stairs.rowTwo[s]);
    return sweepThreeRuns(SortedRecords{sorted}, stop, count, ranks, least, f, front);
}

} // namespace front

#endif
