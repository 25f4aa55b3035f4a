// First-front marking by sort and sweep. Without scratch the result vector
// doubles as the only working storage: it holds column numbers (0-based)
// while the front is found, and the entries at the end. Nothing is
// allocated; scratch, when given, comes from the caller.
//
// Outline (this file holds steps 1 and 3, the dispatch and the scratch
// sizing; each path of step 2 has a header of its own):
//  1. Columns holding a NaN are set aside (they keep their numbers and take no
//     part in any comparison); columns dominated by a running pivot (the
//     NaN-free column of least row sum so far) are dropped at once, and for
//     four rows and more those the last candidate kept dominates.
//  2. One path decides the rest, by M, their count and whether scratch is
//     given, as the table in docs/algorithms.md says: for M = 2 and 3 a sort
//     and a sweep, for more a sort and the pair scan of front_tree.h up to a
//     few hundred candidates, else the many-row paths (the table at the head
//     of front_many_rows.h) or a k-d tree.
//  3. The front's column numbers and the set-aside NaN columns are spread
//     out to their entries by flagging (the sign bit of an entry marks its
//     column as kept); every other entry is NO_COLUMN.
//
// Comparisons are the ordered ones of the dominance rule (front_comparisons.h),
// so -0 equals +0 and infinities are ordinary values; the sort keys are
// compared the same way, and only NaN-free columns are ever sorted by value,
// so every comparator is a strict weak order.
#include "mark_first_front.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "front_boxes.h"
#include "front_comparisons.h"
#include "front_divide.h"
#include "front_many_rows.h"
#include "front_presort.h"
#include "front_repeats.h"
#include "front_sweeps.h"
#include "front_tree.h"
#include "front_tuning.h"
#include "scratch_layout.h"

namespace {

using front::Index;

// Candidates go to front[0, count) and NaN columns to front[nan, N), from the
// top down; a column that the pivot (the candidate of least row sum so far)
// dominates is dropped, and with four rows and more (FixedM 0) one that the
// candidate kept last dominates: in two chains the pivot follows one, the
// last kept mostly the best so far of the other (two interleaved chains,
// M = 4..20, N = 10^3 and 10^4, beside the kernel without it in one pinned
// run: 2.8 to 4.6 times as fast; elsewhere within the spread of two copies
// of one kernel so timed). keep(p, j, x) sees each candidate p, column j at
// x, as it goes to front[p]. FixedM is M when known at compile time, else 0.
template <std::int32_t FixedM, class Keep>
void setAside(std::int32_t N, std::int32_t runtimeM, ColumnMatrix objectives, std::int32_t* front, Index& count,
              Index& nan, Keep keep)
{
    const std::int32_t M = FixedM > 0 ? FixedM : runtimeM;
    const double* pivot = nullptr;
    const double* last = nullptr;
    double pivotSum = 0.0;
    for (std::int32_t j = 0; j < N; ++j) {
        const double* x = columnOf(objectives, M, j);
        if (front::hasNaN(M, x)) {
            front[--nan] = j;
            continue;
        }
        if (pivot != nullptr && front::dominates<FixedM>(M, pivot, x))
            continue;
        if (FixedM == 0 && last != nullptr && front::dominates(M, last, x))
            continue;
        last = x;
        keep(count, j, x);
        front[count++] = j;
        const double sum = front::sumKey(M, x);
        if (pivot == nullptr || sum < pivotSum) {
            pivot = x;
            pivotSum = sum;
        }
    }
}

// One row: a column keeps its number when it holds NaN or the least value.
void markOneRow(std::int32_t N, ColumnMatrix objectives, std::int32_t* front)
{
    double least = std::numeric_limits<double>::infinity();
    for (std::int32_t j = 0; j < N; ++j)
        least = objectives[j] < least ? objectives[j] : least;
    for (std::int32_t j = 0; j < N; ++j)
        front[j] = objectives[j] > least ? NO_COLUMN : j + 1;
}

// The small path with M known at compile time from Rows to 16 rows: on the
// optimisers' populations and unions of 100 and 200 columns (M = 5..15),
// timed beside moocore as the plug-in calls (one pinned run), moocore's time
// over ours had the median 1.82 with M known, 1.01 with M read at run time.
template <std::int32_t Rows>
Index markSmallKnown(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front)
{
    if constexpr (Rows > 16)
        return front::markSmall<0>(M, objectives, count, front);
    else
        return M == Rows ? front::markSmall<Rows>(M, objectives, count, front)
                         : markSmallKnown<Rows + 1>(M, objectives, count, front);
}

// Scratch is advised from this many columns for three rows (for two past
// LOCAL_TWO_ROWS, for more past the small path's candidates). `taskset -c 5
// build-bench/bench/frontmark_small --rows 2,3 --columns 32,64,100,128,200,
// 256`, the scratch path's time over the other's at 128 columns: 0.76 to
// 1.06 (M = 3) and 0.78 to 1.00 (M = 2), at 200 0.38 to 1.04, at 100 up to
// 1.19.
constexpr std::int32_t SCRATCH_FROM_FEW_ROWS = 128;
// Scratch is advised up to the larger of 256 MiB and three times the input's
// bytes, so that a call's memory stays within a bounded factor of its input's
// (every path needs less than that) while large inputs keep the scratch
// paths: without scratch, 10^7 columns of three rows on a front took 7.6 s
// against 1.8 s, and 3 * 10^6 of four rows 119 s against 1.3 s.
constexpr std::size_t SCRATCH_FLOOR = std::size_t(256) << 20;

// Marks the front; scratch is null or holds frontScratchRequired(N, M) bytes.
void mark(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front, void* scratch,
          const FrontTuning& tuning)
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

    // setAside fills front[0, count) and front[nan, N); on the scratch paths
    // for three rows, and for two below a size, it copies each candidate to
    // its record while its column is at hand.
    Index count = 0;
    Index nan = N;
    auto noCopy = [](Index, Index, const double*) {};
    Index f = 0;
    auto inMatrix = [objectives, M](Index j) { return columnOf(objectives, M, j); };
    if (M == 2 && scratch != nullptr) {
        // Larger sets are copied into runs later.
        front::Record<2>* records = front::firstRecord<2>(scratch);
        const bool copy = N <= tuning.presort.recordsOrderedUpTo;
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        auto range = [&lo, &hi](Index, Index, const double* x) {
            lo = x[0] < lo ? x[0] : lo;
            hi = x[0] > hi ? x[0] : hi;
        };
        if (copy)
            setAside<2>(N, M, objectives, front, count, nan, [records, range](Index p, Index j, const double* x) {
                records[p] = {{x[0], x[1]}, j, 0};
                range(p, j, x);
            });
        else
            setAside<2>(N, M, objectives, front, count, nan, range);
        f = front::sweepTwoRecords(objectives, records, copy, count, lo, hi, front,
                                   reinterpret_cast<Index*>(records + N), tuning.presort);
    } else if (M == 2 && N <= front::LOCAL_TWO_ROWS) {
        front::markTwoRowsLocal(N, objectives, front);
        return;
    } else if (M == 2) {
        setAside<2>(N, M, objectives, front, count, nan, noCopy);
        front::sortLexicographic(N, 2, objectives, count, front, tuning.presort);
        auto record = [objectives, front](Index p) {
            const double* x = columnOf(objectives, 2, front[p]);
            return front::Record<2>{{x[0], x[1]}, front[p], 0};
        };
        front::TwoRowSweep().run(record, count, [front, &f](Index j) { front[f++] = j; });
    } else if (M == 3 && scratch != nullptr) {
        front::Record<3>* records = front::firstRecord<3>(scratch);
        setAside<3>(N, M, objectives, front, count, nan, [records](Index p, Index j, const double* x) {
            records[p] = {{x[0], x[1], x[2]}, j, 0};
        });
        f = front::markThreeRecords(N, count, front, scratch, tuning.presort);
    } else if (M == 3) {
        setAside<3>(N, M, objectives, front, count, nan, noCopy);
        front::sortLexicographic(N, 3, objectives, count, front, tuning.presort);
        f = front::sweepThreeRows(inMatrix, count, front);
    } else {
        setAside<0>(N, M, objectives, front, count, nan, noCopy);
        if (count <= tuning.smallUpTo) {
            if (count <= front::SUM_SORTED_UP_TO)
                front::sortBySumInBins(M, objectives, count, front);
            else
                front::sortLexicographic(N, M, objectives, count, front, tuning.presort);
            f = markSmallKnown<4>(M, objectives, count, front);
        } else if (M <= front::BOX_MAX_ROWS && scratch != nullptr) {
            f = front::markManyRows(N, M, objectives, nan, count, front, scratch, tuning);
        } else {
            double* copy = scratch != nullptr ? reinterpret_cast<double*>(alignedFor<double>(scratch)) : nullptr;
            f = front::markWithTree(M, objectives, count, front, copy);
        }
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

std::size_t frontScratchRequired(std::int32_t N, std::int32_t M)
{
    if (N < 2 || M < 2)
        return 0;
    if (M == 2)
        return front::recordScratchBytes<2>(N);
    if (M == 3)
        return front::recordScratchBytes<3>(N);
    // None when a copy of the matrix could not be addressed.
    if (static_cast<std::uint64_t>(N) * static_cast<std::uint64_t>(M) > (std::uint64_t(1) << 40))
        return 0;
    if (M <= front::BOX_MAX_ROWS)
        return front::manyRowBytes(N, M);
    // A copy of the matrix, in k-d tree order, after at most alignof(double)
    // bytes of padding.
    return alignof(double) + static_cast<std::size_t>(N) * static_cast<std::size_t>(M) * sizeof(double);
}

std::size_t frontScratchAdvised(std::int32_t N, std::int32_t M)
{
    const std::int32_t from =
        M == 3 ? SCRATCH_FROM_FEW_ROWS : (M == 2 ? front::LOCAL_TWO_ROWS : FrontTuning().smallUpTo) + 1;
    const std::size_t bytes = N < from ? 0 : frontScratchRequired(N, M);
    const std::uint64_t input = static_cast<std::uint64_t>(N) * static_cast<std::uint64_t>(M) * sizeof(double);
    return bytes <= std::max<std::uint64_t>(SCRATCH_FLOOR, 3 * input) ? bytes : 0;
}

void markFirstFrontTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front, void* scratch,
                         std::size_t scratchBytes, const FrontTuning& tuning)
{
    const std::size_t required = frontScratchRequired(N, M);
    const bool enough = required > 0 && scratch != nullptr && scratchBytes >= required;
    mark(N, M, objectives, front, enough ? scratch : nullptr, tuning);
}

void markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    mark(N, M, objectives, front, nullptr, FrontTuning());
}

void markFirstFrontWithScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front,
                               void* scratch, std::size_t scratchBytes)
{
    markFirstFrontTuned(N, M, objectives, front, scratch, scratchBytes, FrontTuning());
}
