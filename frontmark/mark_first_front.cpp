// First-front marking by sort and sweep. Without scratch the result vector
// doubles as the only working storage: it holds column numbers (0-based)
// while the front is found, and the entries at the end. Nothing is
// allocated; scratch, when given, comes from the caller.
//
// Outline:
//  1. Columns holding a NaN are set aside (they keep their numbers and take no
//     part in any comparison); columns dominated by a running pivot (the
//     NaN-free column of least row sum so far) are dropped at once.
//  2. For M = 2 and 3 the remaining candidates are sorted lexicographically,
//     so that every column that could dominate another comes strictly before
//     it, and a sweep keeps a staircase of the front found so far; for
//     larger M each candidate is looked up in an implicit k-d tree of all
//     candidates, built in place by median splits.
//     With scratch (the faster path on large inputs, where the matrix
//     outgrows the caches): for M = 2 and 3 the candidates' rows are copied
//     with their numbers into records, which are sorted and swept in one
//     block; for M = 3 the staircase becomes a prefix minimum of row 2 over
//     the rank of row 1 (a Fenwick tree), logarithmic per column. For larger
//     M the candidates are copied in tree order, so that lookups read one
//     block.
//  3. The front's column numbers and the set-aside NaN columns are spread
//     out to their entries by flagging (the sign bit of an entry marks its
//     column as kept); every other entry is NO_COLUMN.
//
// Comparisons are the ordered ones of the dominance rule, so -0 equals +0 and
// infinities are ordinary values; the sort keys are compared the same way,
// and only NaN-free columns are ever sorted by value, so every comparator is
// a strict weak order.
#include "mark_first_front.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

using Index = std::int32_t;

bool hasNaN(std::int32_t M, const double* x)
{
    bool nan = false;
    for (std::int32_t k = 0; k < M; ++k)
        nan |= x[k] != x[k];
    return nan;
}

// True when NaN-free column a dominates NaN-free column b: a <= b in every
// row and a < b in some. Rows are taken eight at a time without branches; the
// scan stops after the first block in which a is worse somewhere.
inline bool dominates(std::int32_t M, const double* a, const double* b)
{
    bool worse = false;
    bool better = false;
    std::int32_t k = 0;
    for (; k + 8 <= M; k += 8) {
        for (std::int32_t r = k; r < k + 8; ++r) {
            worse |= a[r] > b[r];
            better |= a[r] < b[r];
        }
        if (worse)
            return false;
    }
    for (; k < M; ++k) {
        worse |= a[k] > b[k];
        better |= a[k] < b[k];
    }
    return !worse && better;
}

// Row sum of a NaN-free column, the pivot's key: a column of small sum
// dominates much. A NaN sum (+inf meeting -inf) reads as +inf. The pivot only
// saves work: a column is dropped only when the pivot really dominates it.
double sumKey(std::int32_t M, const double* x)
{
    double sum = 0.0;
    for (std::int32_t k = 0; k < M; ++k)
        sum += x[k];
    return sum != sum ? std::numeric_limits<double>::infinity() : sum;
}

// Strict lexicographic order of NaN-free columns (rows from first to last).
bool lexLess(std::int32_t M, const double* a, const double* b)
{
    for (std::int32_t k = 0; k < M; ++k) {
        if (a[k] < b[k])
            return true;
        if (b[k] < a[k])
            return false;
    }
    return false;
}

// Distributes front[lo, hi) in place by the field (v >> shift) & (bins - 1)
// of each entry v, in increasing field order (one pass of an American flag
// sort); end[b] becomes the end of bin b within front.
void distribute(std::int32_t* front, Index lo, Index hi, std::int32_t shift, Index bins, Index* end)
{
    Index next[1024];
    for (Index b = 0; b < bins; ++b)
        end[b] = 0;
    for (Index p = lo; p < hi; ++p)
        ++end[(front[p] >> shift) & (bins - 1)];
    Index total = lo;
    for (Index b = 0; b < bins; ++b) {
        next[b] = total;
        total += end[b];
        end[b] = total;
    }
    for (Index b = 0; b < bins; ++b) {
        while (next[b] < end[b]) {
            std::int32_t v = front[next[b]];
            Index t = (v >> shift) & (bins - 1);
            while (t != b) {
                std::swap(v, front[next[t]++]);
                t = (v >> shift) & (bins - 1);
            }
            front[next[b]++] = v;
        }
    }
}

// Sorts the NaN-free columns front[0, count) (numbers below N)
// lexicographically. Large sets are first distributed into bins by a linear
// map of row 0, then each bin is sorted. The map is monotonic, so equal
// values share a bin and bins come in order. The bin is packed into the spare
// high bits of each entry in one sequential pass over the matrix, so the
// distribution (in two radix passes) touches only the entries, and the bins
// are small enough for the final sorts to stay within a few cache lines.
void sortLexicographic(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front)
{
    auto less = [objectives, M](Index a, Index b) {
        return lexLess(M, columnOf(objectives, M, a), columnOf(objectives, M, b));
    };
    std::int32_t numberBits = 0;
    while (numberBits < 31 && (static_cast<std::int64_t>(1) << numberBits) < N)
        ++numberBits;
    const std::int32_t binBits = std::min<std::int32_t>(14, 31 - numberBits);
    if (count < 2048 || binBits < 6) {
        std::sort(front, front + count, less);
        return;
    }
    double lo = columnOf(objectives, M, front[0])[0];
    double hi = lo;
    for (Index p = 1; p < count; ++p) {
        const double v = columnOf(objectives, M, front[p])[0];
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    const Index bins = static_cast<Index>(1) << binBits;
    const double scale = bins / (hi - lo);
    // Infinite or equal row values: no useful map.
    if (!(scale > 0.0 && scale < std::numeric_limits<double>::infinity())) {
        std::sort(front, front + count, less);
        return;
    }
    for (Index p = 0; p < count; ++p) {
        const double t = (columnOf(objectives, M, front[p])[0] - lo) * scale;
        const Index b = t < bins - 1 ? static_cast<Index>(t) : bins - 1;
        front[p] |= b << numberBits;
    }
    const std::int32_t numberMask = static_cast<std::int32_t>((static_cast<std::int64_t>(1) << numberBits) - 1);
    const std::int32_t lowBits = binBits - 10 > 0 ? binBits - 10 : 0;
    Index end[1024];
    Index lowEnd[1024];
    distribute(front, 0, count, numberBits + lowBits, bins >> lowBits, end);
    Index start = 0;
    for (Index b = 0; b < (bins >> lowBits); ++b) {
        Index lowStart = start;
        if (lowBits > 0 && end[b] - start > 16) {
            distribute(front, start, end[b], numberBits, static_cast<Index>(1) << lowBits, lowEnd);
            for (Index c = 0; c < (static_cast<Index>(1) << lowBits); ++c) {
                for (Index p = lowStart; p < lowEnd[c]; ++p)
                    front[p] &= numberMask;
                std::sort(front + lowStart, front + lowEnd[c], less);
                lowStart = lowEnd[c];
            }
        } else {
            for (Index p = start; p < end[b]; ++p)
                front[p] &= numberMask;
            std::sort(front + start, front + end[b], less);
        }
        start = end[b];
    }
}

bool sameValues(std::int32_t M, const double* a, const double* b)
{
    for (std::int32_t k = 0; k < M; ++k)
        if (!(a[k] == b[k]))
            return false;
    return true;
}

// Candidates go to front[0, count) and NaN columns to front[nan, N), from the
// top down; a column that the pivot (the candidate of least row sum so far)
// dominates is dropped. keep(p, j, x) sees each candidate p, column j at x,
// as it goes to front[p]. FixedM is M when known at compile time, else 0.
template <std::int32_t FixedM, class Keep>
void setAside(std::int32_t N, std::int32_t runtimeM, ColumnMatrix objectives, std::int32_t* front, Index& count,
              Index& nan, Keep keep)
{
    const std::int32_t M = FixedM > 0 ? FixedM : runtimeM;
    const double* pivot = nullptr;
    double pivotSum = 0.0;
    for (std::int32_t j = 0; j < N; ++j) {
        const double* x = columnOf(objectives, M, j);
        if (hasNaN(M, x)) {
            front[--nan] = j;
            continue;
        }
        if (pivot != nullptr && dominates(M, pivot, x))
            continue;
        keep(count, j, x);
        front[count++] = j;
        const double sum = sumKey(M, x);
        if (pivot == nullptr || sum < pivotSum) {
            pivot = x;
            pivotSum = sum;
        }
    }
}

// One row: a column keeps its number when it holds NaN or the least value.
void markOneRow(std::int32_t N, ColumnMatrix objectives, std::int32_t* front)
{
    bool any = false;
    double least = 0.0;
    for (std::int32_t j = 0; j < N; ++j) {
        const double v = objectives[j];
        if (v == v && (!any || v < least)) {
            least = v;
            any = true;
        }
    }
    for (std::int32_t j = 0; j < N; ++j)
        front[j] = objectives[j] > least ? NO_COLUMN : j + 1;
}

// Candidates front[0, count), NaN-free, sorted lexicographically. Leaves the
// front's columns in front[0, f) and returns f. A column is dominated by an
// earlier group (smaller first row) when its second row is at least the
// least second row seen so far; within a group of equal first rows, when its
// second row exceeds the group's first.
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
        std::rotate(stair, stair + from, stair + to);  // covered steps first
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

// Arranges front[lo, hi) as an implicit k-d tree over its columns: the
// middle position m holds a column whose row d is no smaller than row d of
// every column in [lo, m) and no larger than that of every column in
// (m, hi); both halves are arranged likewise, splitting on the next row,
// down to leaves of at most LEAF columns.
// Subtrees of at most this many columns are scanned rather than split.
constexpr Index LEAF = 4;

void buildTree(std::int32_t M, ColumnMatrix objectives, std::int32_t* front, Index lo, Index hi, std::int32_t d)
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
Index columnAt(const std::int32_t* tree, Index p)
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
Index markWithTree(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front, double* copy)
{
    buildTree(M, objectives, front, 0, count, 0);
    if (copy != nullptr) {
        for (Index p = 0; p < count; ++p)
            std::copy_n(columnOf(objectives, M, front[p]), M, copy + static_cast<std::ptrdiff_t>(p) * M);
        auto node = [copy, M](Index p) -> const double* { return copy + static_cast<std::ptrdiff_t>(p) * M; };
        for (Index p = 0; p < count; ++p)
            if (dominatedInTree(M, node, count, node(p)))
                front[p] = ~front[p];
    } else {
        auto node = [objectives, M, front](Index p) { return columnOf(objectives, M, columnAt(front, p)); };
        for (Index p = 0; p < count; ++p) {
            const Index j = front[p];
            if (dominatedInTree(M, node, count, columnOf(objectives, M, j)))
                front[p] = ~j;
        }
    }
    Index f = 0;
    for (Index p = 0; p < count; ++p)
        if (front[p] >= 0)
            front[f++] = front[p];
    return f;
}

// A candidate of two or three rows copied next to its column number, so that
// sorting and sweeping read the keys from one block in sorted order.
template <std::int32_t M>
struct Record {
    double x[M];
    std::int32_t j;
    std::int32_t rank;  // of row 1, on the three-row path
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
// bytes of padding: two record arrays of N entries, N bin counts and, for
// three rows, N doubles of the prefix-minimum tree.
template <std::int32_t M>
struct RecordScratch {
    Record<M>* copied;
    Record<M>* sorted;
    double* least;
    Index* binEnd;
};

template <std::int32_t M>
std::size_t recordScratchBytes(std::int32_t N)
{
    const auto n = static_cast<std::size_t>(N);
    return alignof(Record<M>) + 2 * n * sizeof(Record<M>) + (M == 3 ? n * sizeof(double) : 0) + n * sizeof(Index);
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
    layout.least = reinterpret_cast<double*>(layout.sorted + N);
    layout.binEnd = reinterpret_cast<Index*>(layout.least + (M == 3 ? N : 0));
    return layout;
}

// Sorts in[0, count) by `less`, a strict weak order that refines the order
// of key(entry), a NaN-free double: distributes the entries by a linear map
// of the key into bins of a few entries each in out (the map is monotonic,
// so equal keys share a bin and bins come in order) and sorts each bin.
// binEnd holds count entries. Returns in or out, whichever holds the result.
template <class T, class Key, class Less>
T* binnedSort(T* in, T* out, Index count, Index* binEnd, Key key, Less less)
{
    if (count < 64) {
        std::sort(in, in + count, less);
        return in;
    }
    double lo = key(in[0]);
    double hi = lo;
    for (Index p = 1; p < count; ++p) {
        const double v = key(in[p]);
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    Index bins = 1;
    while (bins * 4 < count)
        bins *= 2;
    const double scale = bins / (hi - lo);
    // Infinite or equal keys: no useful map.
    if (!(scale > 0.0 && scale < std::numeric_limits<double>::infinity())) {
        std::sort(in, in + count, less);
        return in;
    }
    auto binOf = [lo, scale, bins](double v) {
        const double t = (v - lo) * scale;
        return t < bins - 1 ? static_cast<Index>(t) : bins - 1;
    };
    std::fill_n(binEnd, bins, 0);
    for (Index p = 0; p < count; ++p)
        ++binEnd[binOf(key(in[p]))];
    Index total = 0;
    for (Index b = 0; b < bins; ++b) {
        total += binEnd[b];
        binEnd[b] = total - binEnd[b];  // start of bin b, for now
    }
    for (Index p = 0; p < count; ++p)
        out[binEnd[binOf(key(in[p]))]++] = in[p];
    Index start = 0;
    for (Index b = 0; b < bins; ++b) {
        std::sort(out + start, out + binEnd[b], less);
        start = binEnd[b];
    }
    return out;
}

// Sorts the candidate records scratch.copied[0, count) lexicographically by
// binning on row 0. Returns the sorted records; the other record array is
// free.
template <std::int32_t M>
Record<M>* sortRecords(Index count, const RecordScratch<M>& scratch)
{
    return binnedSort(scratch.copied, scratch.sorted, count, scratch.binEnd,
                      [](const Record<M>& r) { return r.x[0]; }, recordLess<M>);
}

// The three-row sweep over sorted records. A group of equal columns is
// dominated exactly when an earlier group (no larger in row 0) is no larger
// in rows 1 and 2, that is when the least row 2 of the earlier front groups
// with row 1 at most x[1] is at most x[2] (dominated groups need not count:
// their dominators do). That least value is a prefix minimum over the rank
// of row 1 (equal values share a rank), kept in a Fenwick tree `least` of
// count entries (NaN while empty), so a group costs logarithmic time however
// long the staircase of the front gets. `spare` is the free record array.
// The front's record positions go to front[0, f); returns f.
Index sweepThreeRecords(Record<3>* sorted, Record<3>* spare, Index count, std::int32_t* front, double* least,
                        Index* binEnd)
{
    // Rank row 1.
    RowEntry* byRow = reinterpret_cast<RowEntry*>(spare);
    for (Index p = 0; p < count; ++p)
        byRow[p] = {sorted[p].x[1], p};
    const RowEntry* ranked = binnedSort(byRow, byRow + count, count, binEnd, [](const RowEntry& e) { return e.v; },
                                        [](const RowEntry& a, const RowEntry& b) { return a.v < b.v; });
    Index ranks = 0;
    for (Index i = 0; i < count; ++i) {
        ranks += i == 0 || ranked[i - 1].v < ranked[i].v;
        sorted[ranked[i].p].rank = ranks - 1;
    }
    std::fill_n(least, ranks, std::numeric_limits<double>::quiet_NaN());

    Index f = 0;
    Index p = 0;
    while (p < count) {
        const double* x = sorted[p].x;
        const Index rank = sorted[p].rank;
        Index end = p + 1;
        while (end < count && sameValues(3, sorted[end].x, x))
            ++end;
        bool dominated = false;
        for (Index i = rank + 1; i > 0 && !dominated; i -= i & -i)
            dominated = least[i - 1] <= x[2];
        if (!dominated) {
            for (Index g = p; g < end; ++g)
                front[f++] = g;
            // Nodes further up cover more ranks: once one holds x[2] or less,
            // so do the rest.
            for (Index i = rank + 1; i <= ranks && !(least[i - 1] <= x[2]); i += i & -i)
                least[i - 1] = x[2];
        }
        p = end;
    }
    return f;
}

// The two- or three-row sweep over the candidate records
// layout.copied[0, count): the front's column numbers go to front[0, f);
// returns f.
template <std::int32_t M>
Index sweepRecords(Index count, std::int32_t* front, const RecordScratch<M>& layout)
{
    Record<M>* sorted = sortRecords<M>(count, layout);
    Index f = 0;
    if constexpr (M == 2) {
        for (Index p = 0; p < count; ++p)
            front[p] = p;
        f = sweepTwoRows([sorted](Index p) -> const double* { return sorted[p].x; }, count, front);
    } else {
        Record<3>* spare = sorted == layout.copied ? layout.sorted : layout.copied;
        f = sweepThreeRecords(sorted, spare, count, front, layout.least, layout.binEnd);
    }
    for (Index p = 0; p < f; ++p)
        front[p] = sorted[front[p]].j;
    return f;
}

} // namespace

namespace {

// Below this many columns the matrix stays in cache and scratch gains nothing.
constexpr std::int32_t SCRATCH_FROM_TWO_OR_THREE_ROWS = 4096;
constexpr std::int32_t SCRATCH_FROM_MORE_ROWS = 256;
// No more scratch than this is asked for: a host raises an error when it
// cannot allocate, and a call that the path without scratch can serve must
// not fail for want of memory it does not need.
constexpr std::size_t SCRATCH_LIMIT = std::size_t(256) << 20;

// Marks the front; scratch is null or holds frontScratchBytes(N, M) bytes.
void mark(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front, void* scratch)
{
    if (N <= 0)
        return;
    // Without rows no column dominates another, and a single column is never
    // dominated; neither case reads an element.
    if (M <= 0 || N == 1) {
        for (std::int32_t j = 0; j < N; ++j)
            front[j] = j + 1;
        return;
    }
    if (M == 1) {
        markOneRow(N, objectives, front);
        return;
    }

    // Candidates go to front[0, count), NaN columns to front[nan, N); columns
    // dominated by the pivot go nowhere.
    // On the scratch path for two and three rows, each candidate is copied
    // to its record while its column is at hand.
    Index count = 0;
    Index nan = N;
    auto noCopy = [](Index, Index, const double*) {};
    Index f = 0;
    auto inMatrix = [objectives, M](Index j) { return columnOf(objectives, M, j); };
    if (M == 2 && scratch != nullptr) {
        const RecordScratch<2> layout = recordScratch<2>(N, scratch);
        setAside<2>(N, M, objectives, front, count, nan, [&layout](Index p, Index j, const double* x) {
            layout.copied[p] = {{x[0], x[1]}, j, 0};
        });
        f = sweepRecords<2>(count, front, layout);
    } else if (M == 2) {
        setAside<2>(N, M, objectives, front, count, nan, noCopy);
        sortLexicographic(N, 2, objectives, count, front);
        f = sweepTwoRows(inMatrix, count, front);
    } else if (M == 3 && scratch != nullptr) {
        const RecordScratch<3> layout = recordScratch<3>(N, scratch);
        setAside<3>(N, M, objectives, front, count, nan, [&layout](Index p, Index j, const double* x) {
            layout.copied[p] = {{x[0], x[1], x[2]}, j, 0};
        });
        f = sweepRecords<3>(count, front, layout);
    } else if (M == 3) {
        setAside<3>(N, M, objectives, front, count, nan, noCopy);
        sortLexicographic(N, 3, objectives, count, front);
        f = sweepThreeRows(inMatrix, count, front);
    } else {
        setAside<0>(N, M, objectives, front, count, nan, noCopy);
        double* copy = nullptr;
        if (scratch != nullptr) {
            auto address = reinterpret_cast<std::uintptr_t>(scratch);
            copy = reinterpret_cast<double*>((address + alignof(double) - 1) / alignof(double) * alignof(double));
        }
        f = markWithTree(M, objectives, count, front, copy);
    }

    // Spread out: the sign bit of entry s flags column s as kept, the rest
    // of the entry still holds what it held (its complement when flagged), so
    // the kept columns listed in front[0, f) and front[nan, N) stay readable.
    for (Index p = f; p < nan; ++p)
        front[p] = 0;
    auto flag = [front](Index p) {
        const std::int32_t v = front[p];
        const Index s = v < 0 ? ~v : v;
        if (front[s] >= 0)
            front[s] = ~front[s];
    };
    for (Index p = 0; p < f; ++p)
        flag(p);
    for (Index p = nan; p < N; ++p)
        flag(p);
    for (std::int32_t j = 0; j < N; ++j)
        front[j] = front[j] < 0 ? j + 1 : NO_COLUMN;
}

} // namespace

std::size_t frontScratchPathBytes(std::int32_t N, std::int32_t M)
{
    if (N < 2 || M < 2)
        return 0;
    if (M == 2)
        return recordScratchBytes<2>(N);
    if (M == 3)
        return recordScratchBytes<3>(N);
    // A copy of the matrix after at most alignof(double) bytes of padding;
    // none when its size could not be addressed.
    if (static_cast<std::uint64_t>(N) * static_cast<std::uint64_t>(M) > (std::uint64_t(1) << 40))
        return 0;
    return alignof(double) + static_cast<std::size_t>(N) * static_cast<std::size_t>(M) * sizeof(double);
}

std::size_t frontScratchBytes(std::int32_t N, std::int32_t M)
{
    const std::int32_t from = M <= 3 ? SCRATCH_FROM_TWO_OR_THREE_ROWS : SCRATCH_FROM_MORE_ROWS;
    const std::size_t bytes = N < from ? 0 : frontScratchPathBytes(N, M);
    return bytes <= SCRATCH_LIMIT ? bytes : 0;
}

void markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    mark(N, M, objectives, front, nullptr);
}

void markFirstFrontWithScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front,
                               void* scratch, std::size_t scratchBytes)
{
    const std::size_t needed = frontScratchPathBytes(N, M);
    mark(N, M, objectives, front, needed > 0 && scratch != nullptr && scratchBytes >= needed ? scratch : nullptr);
}
