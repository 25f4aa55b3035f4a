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

// A block of the staircase in its directory: its first row 1, its steps
// (laid out as Stairs says) and their number.
struct StepBlock {
    double first;
    double* one;
    Index size;
};

// Most steps of a block of the three-row staircase (Stairs), and the bytes
// of one such block with its directory entry: the margin between the two
// record arrays, so that the free one with the margin always holds a block
// (rounded up to whole cache lines, which keeps the second array's records
// within lines).
constexpr Index STEP_BLOCK = 64;
constexpr std::size_t STAIRS_MARGIN =
    (sizeof(StepBlock) + STEP_BLOCK * (2 * sizeof(double) + sizeof(Index)) + 63) / 64 * 64;
static_assert(STEP_BLOCK % 2 == 0, "a block's positions take half as many doubles as its steps");

// Scratch of the two- and three-row paths, after at most alignof(Record)
// bytes of padding: one record array of N entries, then for two rows the bin
// counts of orderByKey, for three rows STAIRS_MARGIN bytes and a second
// record array.
template <std::int32_t M>
std::size_t recordScratchBytes(std::int32_t N)
{
    const std::size_t bytes = alignof(Record<M>) + static_cast<std::size_t>(N) * sizeof(Record<M>);
    if (M == 2)
        return bytes + static_cast<std::size_t>(twoRowCounts(N)) * sizeof(Index);
    return bytes + STAIRS_MARGIN + static_cast<std::size_t>(N) * sizeof(Record<M>);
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

// Sorts the records in[0, count), equal in the rows before k,
// lexicographically by rows k to M - 2 (the last row is left in no set
// order: the sweep takes a run of equal other rows by its least last row),
// through out[0, count), which is free, and so is binEnd (count entries):
// distributes by the map of row k into bins of a few records each in out; a bin of many records that all share row k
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
        } else if (n > 16 && !tied) {
            std::sort(out + start, out + end, lessFrom);
        } else if (!tied) {
            // Most bins hold a few records: sorted by insertion in line.
            for (Index p = start + 1; p < end; ++p) {
                const Record<M> e = out[p];
                Index q = p;
                for (; q > start && lessFrom(e, out[q - 1]); --q)
                    out[q] = out[q - 1];
                out[q] = e;
            }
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

// Ranks row 1 of the sorted records r[from, count), and of those before
// `from` that hold NaN in row 0: each one's tag becomes the number of
// distinct row 1 values among them below its own, so equal values (-0 and
// +0 too) share a rank and ranks follow <. Entries of row 1 and position
// are sorted through `spare`, a free record array of count entries, from
// one half of it into the other; binEnd (count entries) is free. Returns
// the number of ranks.
inline Index rankRowOneThroughSpare(Record<3>* r, Record<3>* spare, Index from, Index count, Index* binEnd,
                                    const PresortLimits& limits)
{
    static_assert(2 * sizeof(RowEntry) <= sizeof(Record<3>) && alignof(RowEntry) <= alignof(Record<3>),
                  "two row entries fit where a record was");
    RowEntry* byRow = reinterpret_cast<RowEntry*>(spare);
    Index n = 0;
    for (Index p = 0; p < count; ++p)
        if (p >= from || !(r[p].x[0] == r[p].x[0]))
            byRow[n++] = {r[p].x[1], p};
    const RowEntry* ranked = binnedSort(
        byRow, byRow + n, n, binEnd, [](const RowEntry& e) { return e.v; },
        [](const RowEntry& a, const RowEntry& b) { return a.v < b.v; }, limits, true);
    Index ranks = 0;
    for (Index i = 0; i < n; ++i) {
        ranks += i == 0 || ranked[i - 1].v < ranked[i].v;
        r[ranked[i].p].tag = ranks - 1;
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

// The number of the increasing values v(0), v(1), ... v(n - 1) that are at
// most x.
template <class Value>
Index countAtMost(Value v, Index n, double x)
{
    Index at = 0;
    for (Index span = n; span > 0;) {
        const Index half = span / 2;
        if (v(at + half) <= x) {
            at += half + 1;
            span -= half + 1;
        } else {
            span = half;
        }
    }
    return at;
}

// The staircase of the front runs swept so far in rows 1 and 2: row 1
// strictly increasing, row 2 strictly decreasing, no step covering another.
// It is cut into blocks of at most `width` steps (even), listed in order by
// the directory blocks[0, count); a block's steps have their rows 1 and 2
// at one[0, size) and one[width, width + size) and the position of their
// run's first record at positions(one). A step costs two bisections
// (directory, block) and at most `width` moves, a split or a block covered
// whole one move of the directory, so a sweep costs O(N (log N + width +
// room)) at most. Slots of `stride` doubles from `slots` on hold the
// blocks; those of covered blocks are reused (listed from freeSlot on, each
// naming the next in its first position); past `room` slots the staircase
// is full.
struct Stairs {
    StepBlock* blocks;
    double* slots;
    Index width;
    Index room;
    Index count = 0;
    Index taken = 0;
    Index freeSlot = -1;

    Index* positions(double* one) const { return reinterpret_cast<Index*>(one + 2 * width); }

    // Steps of row 1 at most x1 run up to step i of block d (d < 0: none).
    void locate(double x1, Index& d, Index& i) const
    {
        Index base = 0;
        for (Index n = count; n > 1; n -= n / 2)
            base = blocks[base + n / 2].first <= x1 ? base + n / 2 : base;
        d = count > 0 && blocks[base].first <= x1 ? base : base - 1;
        i = d < 0 ? -1 : countAtMost([o = blocks[d].one](Index k) { return o[k]; }, blocks[d].size, x1) - 1;
    }

    // Moves steps [from, to) of the block at `one` to start at step `dest`.
    void move(double* one, Index from, Index to, Index dest) const
    {
        Index* at = positions(one);
        if (dest < from) {
            std::copy(one + from, one + to, one + dest);
            std::copy(one + width + from, one + width + to, one + width + dest);
            std::copy(at + from, at + to, at + dest);
        } else {
            std::copy_backward(one + from, one + to, one + dest + (to - from));
            std::copy_backward(one + width + from, one + width + to, one + width + dest + (to - from));
            std::copy_backward(at + from, at + to, at + dest + (to - from));
        }
    }

    double* takeSlot()
    {
        const Index slot = freeSlot >= 0 ? freeSlot : taken++;
        double* one = slots + static_cast<std::size_t>(slot) * (2 * width + width / 2);
        if (freeSlot >= 0)
            freeSlot = positions(one)[0];
        return one;
    }

    // Adds the step (x1, x2) of the run at record p, which no step dominates
    // (d and i as locate gives them), in place of the steps it covers: those
    // from the first with row 1 at least x1 (the step of equal row 1, if any,
    // has the larger row 2) while row 2 is at least x2. False, and nothing
    // changed, where it needs a slot past `room`.
    bool add(Index d, Index i, double x1, double x2, Index p)
    {
        if (count == 0) {
            blocks[0] = {x1, takeSlot(), 0};
            count = 1;
        }
        i = d < 0 ? 0 : blocks[d].one[i] == x1 ? i : i + 1;
        d = d < 0 ? 0 : d;
        double* one = blocks[d].one;
        Index size = blocks[d].size;
        Index to = i;
        while (to < size && one[width + to] >= x2)
            ++to;
        const bool split = to == i && size == width;
        if (split && freeSlot < 0 && taken == room)
            return false;
        if (to == size) {
            // Blocks after d covered whole (their last row 2 at least x2)
            // give up their slots; the next loses the steps x covers.
            Index e = d + 1;
            for (; e < count && blocks[e].one[width + blocks[e].size - 1] >= x2; ++e) {
                positions(blocks[e].one)[0] = freeSlot;
                freeSlot = static_cast<Index>((blocks[e].one - slots) / (2 * width + width / 2));
            }
            if (e < count) {
                Index k = 0;
                while (blocks[e].one[width + k] >= x2)
                    ++k;
                move(blocks[e].one, k, blocks[e].size, 0);
                blocks[e].size -= k;
                blocks[e].first = blocks[e].one[0];
            }
            std::copy(blocks + e, blocks + count, blocks + d + 1);
            count -= e - d - 1;
        }
        if (split) {
            // The upper half of the steps goes to a block of its own after d;
            // past the last step none do, so that steps added in order fill
            // their blocks.
            double* upper = takeSlot();
            const Index half = i == width && d == count - 1 ? width : width / 2;
            std::copy(one + half, one + width, upper);
            std::copy(one + width + half, one + 2 * width, upper + width);
            std::copy(positions(one) + half, positions(one) + width, positions(upper));
            std::copy_backward(blocks + d + 1, blocks + count, blocks + count + 1);
            ++count;
            blocks[d + 1] = {half < width ? upper[0] : x1, upper, width - half};
            blocks[d].size = half;
            size = half;
            if (i > half || half == width) {
                ++d;
                i -= half;
                one = upper;
                size = width - half;
            }
            to = i;
        }
        // x takes the place of the first covered step, or steps up one.
        move(one, to, size, i + 1);
        one[i] = x1;
        one[width + i] = x2;
        positions(one)[i] = p;
        blocks[d].size = size - (to - i) + 1;
        if (i == 0)
            blocks[d].first = x1;
        return true;
    }
};

// The three-row sweep of sweepThreeRuns without ranks, on the staircase of
// the front runs before: the least row 2 of those runs with row 1 at most x1
// is the row 2 of the last step with row 1 <= x1. A run that is not
// dominated becomes a step in place of the steps it covers (row 1 at least
// its own, row 2 at least its own): those can no longer decide anything that
// it does not. Only ordered comparisons decide, as in sweepThreeRuns, so the
// front is the same. Reads runs.x1(p) as well. The positions of the front's
// records go to front[0, f). Stops at the first run that finds the staircase
// full, or once more than a quarter of the records (past the first 32) are
// front columns that did not step past the last step (on concave fronts,
// where steps land anywhere and most runs are kept, the logarithmic sweep
// is faster), and returns its position (count when all are decided): the
// staircase then stands for the front runs before it.
template <class Runs>
Index sweepThreeRunsOnStairs(const Runs& runs, Index count, Stairs& stairs, Index& f, std::int32_t* front)
{
    Index kept = 0;
    Index p = 0;
    // The last step's rows 1 and 2 first: where rows 0 and 1 rise
    // together, it is most often the step that decides.
    double lastOne = 0.0;
    double lastTwo = 0.0;
    Index inner = 0;
    const StepBlock* blocks = stairs.blocks;
    const Index width = stairs.width;
    while (p < count && inner <= 32 + p / 4) {
        const double x1 = runs.x1(p);
        double x2 = runs.x2(p);
        Index end = p + 1;
        for (; end < count && !runs.startsRun(end); ++end)
            x2 = runs.x2(end) < x2 ? runs.x2(end) : x2;
        // The last step with row 1 at most x1 is step i of block d (d < 0:
        // none).
        Index d = stairs.count - 1;
        Index i = 0;
        bool dominated = false;
        if (d >= 0 && lastOne <= x1) {
            i = blocks[d].size - 1;
            dominated = lastTwo <= x2;
        } else if (d >= 0) {
            Index base = 0;
            for (Index n = d + 1; n > 1; n -= n / 2)
                base = blocks[base + n / 2].first <= x1 ? base + n / 2 : base;
            d = blocks[base].first <= x1 ? base : base - 1;
            if (d >= 0) {
                const double* one = blocks[d].one;
                i = countAtMost([one](Index k) { return one[k]; }, blocks[d].size, x1) - 1;
                dominated = one[width + i] <= x2;
            }
        }
        if (!dominated) {
            const bool append = d == stairs.count - 1 && lastOne <= x1;
            if (!stairs.add(d, i, x1, x2, p))
                break;
            const StepBlock& last = blocks[stairs.count - 1];
            lastOne = last.one[last.size - 1];
            lastTwo = last.one[width + last.size - 1];
            for (Index g = p; g < end; ++g)
                if (!(runs.x2(g) > x2)) {
                    front[kept++] = g;
                    inner += !append;
                }
        }
        p = end;
    }
    f = kept;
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

// The three-row scratch path over the candidate records copied[0, count),
// with recordScratchBytes<3>(N) bytes of scratch: the records are sorted by
// rows 0 and 1 into the second array (or stay), and the sweep on the
// staircase decides them while it may (sweepThreeRunsOnStairs). Past that,
// row 1 is ranked over the records left and the staircase's steps, which
// stand for the front runs before, and the logarithmic sweep decides the
// rest, its tree loaded with those steps. front[0, count) is free until a
// sweep. The front's column numbers go to front[0, f); returns f.
inline Index markThreeRecords(std::int32_t N, Index count, std::int32_t* front, void* scratch,
                              const PresortLimits& limits)
{
    Record<3>* copied = firstRecord<3>(scratch);
    unsigned char* margin = reinterpret_cast<unsigned char*>(copied + N);
    Record<3>* sorted =
        sortRecordsFrom<3>(copied, reinterpret_cast<Record<3>*>(margin + STAIRS_MARGIN), count, 0, front, limits);
    // The staircase takes the free array and the margin next to it.
    unsigned char* area = sorted == copied ? margin : reinterpret_cast<unsigned char*>(copied);
    const Index width = std::clamp<Index>(limits.staircaseWidth, 2, STEP_BLOCK) / 2 * 2;
    const std::size_t slotBytes =
        sizeof(StepBlock) + static_cast<std::size_t>(width) * (2 * sizeof(double) + sizeof(Index));
    const Index room = static_cast<Index>(std::min<std::size_t>(
        limits.staircaseBlocks, (static_cast<std::size_t>(N) * sizeof(Record<3>) + STAIRS_MARGIN) / slotBytes));
    StepBlock* blocks = reinterpret_cast<StepBlock*>(area);
    Stairs stairs{blocks, reinterpret_cast<double*>(blocks + room), width, room};
    Index stop = 0;
    Index f = 0;
    if (room > 0) {
        stop = sweepThreeRunsOnStairs(SortedRecords{sorted}, count, stairs, f, front);
        // front[0, f) holds the positions of the front's records so far.
        if (stop == count) {
            for (Index i = 0; i < f; ++i)
                front[i] = sorted[front[i]].j;
            return f;
        }
        // The ranking takes front and the staircase's bytes: the records
        // kept so far carry their column number complemented (negative), the
        // first record of each step's run NaN in row 0 and the step's row 2.
        for (Index i = 0; i < f; ++i)
            sorted[front[i]].j = ~sorted[front[i]].j;
        for (Index d = 0; d < stairs.count; ++d)
            for (Index k = 0; k < blocks[d].size; ++k) {
                Record<3>& r = sorted[stairs.positions(blocks[d].one)[k]];
                r.x[0] = std::numeric_limits<double>::quiet_NaN();
                r.x[2] = blocks[d].one[width + k];
            }
    }
    Record<3>* spare = sorted == copied ? reinterpret_cast<Record<3>*>(margin + STAIRS_MARGIN) : copied;
    const Index ranks = rankRowOneThroughSpare(sorted, spare, stop, count, front, limits);
    // The ranking is done with the spare array: the sweep's tree takes it.
    double* least = reinterpret_cast<double*>(spare);
    std::fill_n(least, ranks, std::numeric_limits<double>::quiet_NaN());
    f = 0;
    for (Index p = 0; p < stop; ++p) {
        if (sorted[p].j < 0) {
            sorted[p].j = ~sorted[p].j;
            front[f++] = sorted[p].j;
        }
        if (!(sorted[p].x[0] == sorted[p].x[0]))
            lowerFrom(least, ranks, sorted[p].tag, sorted[p].x[2]);
    }
    return sweepThreeRuns(SortedRecords{sorted}, stop, count, ranks, least, f, front);
}

} // namespace front

#endif
