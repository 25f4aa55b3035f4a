// First-front marking by sort and sweep. The result vector doubles as the
// only working storage: it holds column numbers (0-based) while the front is
// found, and the entries at the end. Nothing is allocated.
//
// Outline:
//  1. Columns holding a NaN are set aside (they keep their numbers and take no
//     part in any comparison); columns dominated by a running pivot (the
//     NaN-free column of least row sum so far) are dropped at once.
//  2. The remaining candidates are sorted so that every column that could
//     dominate another comes strictly before it, and the front is found by
//     a sweep: a staircase for M = 2 and 3, a filter against the front found
//     so far for larger M.
//  3. The front's column numbers and the set-aside NaN columns are sorted by
//     number and spread out to their entries; every other entry is NO_COLUMN.
//
// Comparisons are the ordered ones of the dominance rule, so -0 equals +0 and
// infinities are ordinary values; the sort keys are compared the same way,
// and only NaN-free columns are ever sorted by value, so every comparator is
// a strict weak order.
#include "mark_first_front.h"

#include <algorithm>
#include <cstddef>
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
// row and a < b in some. Rows are taken four at a time without branches and
// the scan stops after the first block in which a is worse somewhere.
bool dominates(std::int32_t M, const double* a, const double* b)
{
    bool better = false;
    std::int32_t k = 0;
    for (; k + 4 <= M; k += 4) {
        const bool worse = (a[k] > b[k]) | (a[k + 1] > b[k + 1]) | (a[k + 2] > b[k + 2]) | (a[k + 3] > b[k + 3]);
        if (worse)
            return false;
        better |= (a[k] < b[k]) | (a[k + 1] < b[k + 1]) | (a[k + 2] < b[k + 2]) | (a[k + 3] < b[k + 3]);
    }
    for (; k < M; ++k) {
        if (a[k] > b[k])
            return false;
        better |= a[k] < b[k];
    }
    return better;
}

// Row sum of a NaN-free column, as one running total in increasing k, with a
// NaN sum (+inf meeting -inf) read as +inf. If a dominates b then
// sumKey(a) <= sumKey(b): rounding is monotonic, and a column holding +inf
// can only dominate columns holding +inf in the same row.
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

bool sameValues(std::int32_t M, const double* a, const double* b)
{
    for (std::int32_t k = 0; k < M; ++k)
        if (!(a[k] == b[k]))
            return false;
    return true;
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
Index sweepTwoRows(ColumnMatrix objectives, Index count, std::int32_t* front)
{
    Index f = 0;
    bool earlier = false;
    double leastEarlier = 0.0;
    Index p = 0;
    while (p < count) {
        const double* head = columnOf(objectives, 2, front[p]);
        const double first = head[0];
        const double groupLeast = head[1];
        for (; p < count; ++p) {
            const Index j = front[p];
            const double* x = columnOf(objectives, 2, j);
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
Index sweepThreeRows(ColumnMatrix objectives, Index count, std::int32_t* front)
{
    auto row = [objectives](Index j, int k) { return columnOf(objectives, 3, j)[k]; };
    Index retired = 0;
    Index steps = 0;
    Index p = 0;
    while (p < count) {
        const Index j = front[p];
        const double* x = columnOf(objectives, 3, j);
        Index end = p + 1;
        while (end < count && sameValues(3, columnOf(objectives, 3, front[end]), x))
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

// Candidates front[0, count), NaN-free, sorted by row sum (then
// lexicographically), so that every dominating column comes strictly before
// the columns it dominates. A column joins the front unless a front column
// found so far dominates it. Leaves the front in front[0, f), returns f.
Index filterManyRows(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front)
{
    Index f = 0;
    for (Index p = 0; p < count; ++p) {
        const Index j = front[p];
        const double* x = columnOf(objectives, M, j);
        bool dominated = false;
        for (Index q = 0; q < f && !dominated; ++q)
            dominated = dominates(M, columnOf(objectives, M, front[q]), x);
        if (!dominated)
            front[f++] = j;
    }
    return f;
}

} // namespace

void markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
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
    Index count = 0;
    Index nan = N;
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
        front[count++] = j;
        const double sum = sumKey(M, x);
        if (pivot == nullptr || sum < pivotSum) {
            pivot = x;
            pivotSum = sum;
        }
    }

    Index f = 0;
    if (M == 2) {
        std::sort(front, front + count, [objectives](Index a, Index b) {
            return lexLess(2, columnOf(objectives, 2, a), columnOf(objectives, 2, b));
        });
        f = sweepTwoRows(objectives, count, front);
    } else if (M == 3) {
        std::sort(front, front + count, [objectives](Index a, Index b) {
            return lexLess(3, columnOf(objectives, 3, a), columnOf(objectives, 3, b));
        });
        f = sweepThreeRows(objectives, count, front);
    } else {
        std::sort(front, front + count, [objectives, M](Index a, Index b) {
            const double* x = columnOf(objectives, M, a);
            const double* y = columnOf(objectives, M, b);
            const double sx = sumKey(M, x);
            const double sy = sumKey(M, y);
            if (sx < sy)
                return true;
            if (sy < sx)
                return false;
            return lexLess(M, x, y);
        });
        f = filterManyRows(M, objectives, count, front);
    }

    // The columns that keep their numbers, in increasing order, then spread
    // out from the last entry down: the k-th of them never lies below entry k,
    // so it is read before its place is written.
    Index keep = f;
    for (Index q = nan; q < N; ++q)
        front[keep++] = front[q];
    std::sort(front, front + keep);
    for (std::int32_t j = N - 1; j >= 0; --j) {
        if (keep > 0 && front[keep - 1] == j) {
            --keep;
            front[j] = j + 1;
        } else {
            front[j] = NO_COLUMN;
        }
    }
}
