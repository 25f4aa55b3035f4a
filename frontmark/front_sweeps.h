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
#include <limits>

#include "front_comparisons.h"
#include "front_presort.h"

namespace front {

// Candidates front[0, count), NaN-free, sorted lexicographically. Leaves the
// front's columns in front[0, f) and returns f. A column is dominated by an
// earlier group (smaller row 0) when its row 1 is at least the least row 1
// seen so far; within a group of equal row 0, when its row 1 exceeds that of
// the group's first column.
template <class At>
Index sweepTwoRows(At at, Index count, std::int32_t* front)
{
    Index f = 0;
    bool earlier = false;
    double leastEarlier = 0.0;
    Index p = 0;
    while (p < count) {
        const double* head = at(front[p]);
        const double first = head[0];
        const double groupLeast = head[1];
        for (; p < count; ++p) {
            const Index j = front[p];
            const double* x = at(j);
            if (!(x[0] == first))
                break;
            const bool dominated = (earlier && leastEarlier <= x[1]) || x[1] > groupLeast;
            if (!dominated)
                front[f++] = j;
        }
        if (!earlier || groupLeast < leastEarlier)
            leastEarlier = groupLeast;
        earlier = true;
    }
    return f;
}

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

// Entries of the bin counts of the two-row sweep over N records: enough for
// orderByKey over one set of up to the default recordsOrderedUpTo records
// (a run of more records takes as many bins as fit).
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
    std::int32_t tag; // the bin while sorting; the rank of row 1 on the three-row path
};

template <std::int32_t M>
bool recordLess(const Record<M>& a, const Record<M>& b)
{
    return lexLess(M, a.x, b.x);
}

// A record's row 1 with its position among the sorted records, for ranking
// row 1 on the three-row scratch path.
struct RowEntry {
    double v;
    Index p;
};

// Scratch of the two- and three-row path, after at most alignof(Record)
// bytes of padding: for two rows one record array of N entries (moved in
// place) and the bin counts of orderByKey; for three, two record arrays of
// N entries (sorted from one into the other; the free one then holds the
// ranking of row 1 and the prefix-minimum tree). The bin counts of the
// three-row sorts are kept in the result vector, free until the sweep.
template <std::int32_t M>
struct RecordScratch {
    Record<M>* copied;
    Record<M>* sorted;
};

template <std::int32_t M>
std::size_t recordScratchBytes(std::int32_t N)
{
    const auto n = static_cast<std::size_t>(N);
    if (M == 2)
        return alignof(Record<2>) + n * sizeof(Record<2>) + static_cast<std::size_t>(twoRowCounts(N)) * sizeof(Index);
    return alignof(Record<M>) + 2 * n * sizeof(Record<M>);
}

template <std::int32_t M>
RecordScratch<M> recordScratch(std::int32_t N, void* scratch)
{
    static_assert(alignof(double) <= alignof(Record<M>) && sizeof(Record<M>) % alignof(double) == 0,
                  "the tree follows the records");
    static_assert(2 * sizeof(RowEntry) <= sizeof(Record<3>) && alignof(RowEntry) <= alignof(Record<3>),
                  "two row entries fit where a record was");
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(Record<M>) - 1) / alignof(Record<M>) * alignof(Record<M>);
    RecordScratch<M> layout;
    layout.copied = reinterpret_cast<Record<M>*>(address);
    layout.sorted = layout.copied + N;
    return layout;
}

// The first record of the scratch, aligned.
template <std::int32_t M>
Record<M>* firstRecord(void* scratch)
{
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(Record<M>) - 1) / alignof(Record<M>) * alignof(Record<M>);
    return reinterpret_cast<Record<M>*>(address);
}

// The two-row sweep over records in order of row 0 (equal row 0 adjacent,
// in any order), fed a run of records at a time; a group of equal row 0
// never spans two runs. A record is dominated by an earlier group (smaller
// row 0) when its row 1 is at least the least row 1 of those groups, and
// within its group when its row 1 exceeds the group's least. So the order
// within a group does not matter, and heavy ties need no sort.
struct TwoRowSweep {
    double leastEarlier = std::numeric_limits<double>::infinity();
    bool earlier = false;
    Index f = 0; // front columns so far

    // at(q), q in [0, n), is the q-th record of the run; the front's column
    // numbers go to out[f...]. out[f] is written only once every at(q) with
    // q <= f - out offset has been read, so out may overlap what at() reads
    // from, at or after its write position.
    template <class At>
    void run(At at, Index n, std::int32_t* out)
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
                if (!((earlier && leastEarlier <= e.x[1]) || e.x[1] > groupLeast))
                    out[f++] = e.j;
            }
            leastEarlier = !earlier || groupLeast < leastEarlier ? groupLeast : leastEarlier;
            earlier = true;
            p = end;
        }
    }
};

// The two-row sweep over the candidate records r[0, count), whose row 0
// lies in [lo, hi]; `counts` has room for twoRowCounts(count) entries. Sets of
// up to limits.recordsOrderedUpTo records are ordered through their
// positions, listed in front; larger sets are first distributed in place into
// runs of about limits.recordsPerRun by the map of row 0, and each run is
// ordered so in its own part of front. Either way the records move at most
// once. The front's column numbers go to front[0, f); returns f.

inline Index sweepTwoRecords(Record<2>* r, Index count, double lo, double hi, std::int32_t* front, Index* counts,
                             const PresortLimits& limits)
{
    auto row0 = [](const Record<2>& e) { return e.x[0]; };
    TwoRowSweep sweep;
    // Positions of run [start, end) go to front[start, end); the sweep's
    // output front[0, f) stays at or before the position being read.
    auto orderAndSweep = [&](Index start, Index end, double runLo, double runHi) {
        orderByKey(r + start, end - start, runLo, runHi, row0, front + start, counts, twoRowCounts(count), limits);
        const Record<2>* base = r + start;
        const std::int32_t* order = front + start;
        sweep.run([base, order](Index q) -> const Record<2>& { return base[order[q]]; }, end - start, front);
    };
    Index runs = 2;
    while (runs < 1024 && static_cast<std::int64_t>(runs) * limits.recordsPerRun < count)
        runs *= 2;
    const BinMap map{lo, runs / (hi - lo), runs};
    if (count <= limits.recordsOrderedUpTo || !(lo < hi) || !map.usable()) {
        orderAndSweep(0, count, lo, hi);
        return sweep.f;
    }
    Index end[1024];
    distributeBy(
        r, 0, count, runs, [map](const Record<2>& e) { return map(e.x[0]); }, end);
    Index start = 0;
    for (Index b = 0; b < runs; ++b) {
        if (end[b] > start) {
            double runLo = r[start].x[0];
            double runHi = runLo;
            for (Index p = start + 1; p < end[b]; ++p) {
                runLo = r[p].x[0] < runLo ? r[p].x[0] : runLo;
                runHi = r[p].x[0] > runHi ? r[p].x[0] : runHi;
            }
            orderAndSweep(start, end[b], runLo, runHi);
        }
        start = end[b];
    }
    return sweep.f;
}

// Sorts the records in[0, count), equal in the rows before k,
// lexicographically by rows k to M - 2 (the last row is left in no set
// order: the sweep takes a run of equal other rows by its least last row);
// out[0, count) is free, and so is binEnd (count entries). Distributes by the
// map of row k into bins of a few records each in out; a bin of many records
// that all share row k (heavy ties) is sorted the same way from row k + 1,
// any other bin by comparisons.
// Each bin's end is kept in the tag of its first record while the bins are
// sorted, so that a bin's own sort may use binEnd. Returns in or out,
// whichever holds the result.
template <std::int32_t M>
Record<M>* sortRecordsFrom(Record<M>* in, Record<M>* out, Index count, std::int32_t k, Index* binEnd,
                           const PresortLimits& limits)
{
    auto lessFrom = [k](const Record<M>& a, const Record<M>& b) {
        for (std::int32_t r = k; r + 1 < M; ++r) {
            if (a.x[r] < b.x[r])
                return true;
            if (b.x[r] < a.x[r])
                return false;
        }
        return false;
    };
    if (count < limits.recordsBinnedFrom || count < 2) {
        std::sort(in, in + count, lessFrom);
        return in;
    }
    Index bins = 1;
    while (bins * 4 < count)
        bins *= 2;
    double lo = in[0].x[k];
    double hi = lo;
    for (Index p = 1; p < count; ++p) {
        lo = in[p].x[k] < lo ? in[p].x[k] : lo;
        hi = in[p].x[k] > hi ? in[p].x[k] : hi;
    }
    if (lo == hi) {
        // All equal in row k: sort from the next row, or done.
        return k + 2 < M ? sortRecordsFrom<M>(in, out, count, k + 1, binEnd, limits) : in;
    }
    const BinMap map{lo, bins / (hi - lo), bins};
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

// Sorts the candidate records scratch.copied[0, count) lexicographically by
// all rows but the last; binEnd holds count entries. Returns the sorted records; the other record
// array is free.
template <std::int32_t M>
Record<M>* sortRecords(Index count, const RecordScratch<M>& scratch, Index* binEnd, const PresortLimits& limits)
{
    return sortRecordsFrom<M>(scratch.copied, scratch.sorted, count, 0, binEnd, limits);
}

// The three-row sweep over records sorted by rows 0 and 1. A run of equal
// rows 0 and 1 keeps only its members of least row 2, and those exactly when
// no earlier run (lexicographically smaller in rows 0 and 1) is no larger in
// rows 1 and 2, that is when the least row 2 of the earlier front runs with
// row 1 at most x1 is above the run's least row 2 (dominated runs need not
// count: their dominators do). That least value is a prefix minimum over the
// rank of row 1 (equal values share a rank), kept in a Fenwick tree `least`
// of count entries (NaN while empty), so a run costs logarithmic time however
// long the staircase of the front gets. `spare` is the free record array;
// it holds the ranking of row 1, then the tree. front[0, count) holds bin
// counts until the sweep, which writes the front's record positions to
// front[0, f); returns f.
inline Index sweepThreeRecords(Record<3>* sorted, Record<3>* spare, Index count, std::int32_t* front,
                               const PresortLimits& limits)
{
    // Rank row 1.
    RowEntry* byRow = reinterpret_cast<RowEntry*>(spare);
    for (Index p = 0; p < count; ++p)
        byRow[p] = {sorted[p].x[1], p};
    Index* binEnd = front; // free until the sweep writes the front
    const RowEntry* ranked = binnedSort(
        byRow, byRow + count, count, binEnd, [](const RowEntry& e) { return e.v; },
        [](const RowEntry& a, const RowEntry& b) { return a.v < b.v; }, limits, true);
    Index ranks = 0;
    for (Index i = 0; i < count; ++i) {
        ranks += i == 0 || ranked[i - 1].v < ranked[i].v;
        sorted[ranked[i].p].tag = ranks - 1;
    }
    // The ranked entries are done with: the tree takes their place.
    double* least = reinterpret_cast<double*>(spare);
    std::fill_n(least, ranks, std::numeric_limits<double>::quiet_NaN());

    Index f = 0;
    Index p = 0;
    while (p < count) {
        // A run of equal rows 0 and 1, in no set order of row 2: its members
        // of row 2 above the run's least are dominated by those at it, and
        // those are dominated exactly when an earlier run holds a front
        // column no larger in rows 1 and 2.
        const double x0 = sorted[p].x[0];
        const double x1 = sorted[p].x[1];
        const Index rank = sorted[p].tag;
        double x2 = sorted[p].x[2];
        Index end = p + 1;
        for (; end < count && sorted[end].x[0] == x0 && sorted[end].x[1] == x1; ++end)
            x2 = sorted[end].x[2] < x2 ? sorted[end].x[2] : x2;
        bool dominated = false;
        for (Index i = rank + 1; i > 0 && !dominated; i -= i & -i)
            dominated = least[i - 1] <= x2;
        if (!dominated) {
            for (Index g = p; g < end; ++g)
                if (!(sorted[g].x[2] > x2))
                    front[f++] = g;
            // Nodes further up cover more ranks: once one holds x2 or less,
            // so do the rest.
            for (Index i = rank + 1; i <= ranks && !(least[i - 1] <= x2); i += i & -i)
                least[i - 1] = x2;
        }
        p = end;
    }
    return f;
}

// The three-row sweep over the candidate records layout.copied[0, count):
// the front's column numbers go to front[0, f); returns f.
inline Index sweepThreeRecordsOf(Index count, std::int32_t* front, const RecordScratch<3>& layout,
                                 const PresortLimits& limits)
{
    // front[0, count) is free until the sweep: it holds the bin counts.
    Record<3>* sorted = sortRecords<3>(count, layout, front, limits);
    Record<3>* spare = sorted == layout.copied ? layout.sorted : layout.copied;
    const Index f = sweepThreeRecords(sorted, spare, count, front, limits);
    for (Index p = 0; p < f; ++p)
        front[p] = sorted[front[p]].j;
    return f;
}

} // namespace front

#endif
