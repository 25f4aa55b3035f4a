// The many-row scratch path (4 to 32 rows). Equal columns are collapsed to
// one of each group first (front_repeats.h). Every path that can be slow on
// some input works on a budget and hands what it has not decided to the
// next, ending in divide and conquer, whose cost has a bound (settings of
// front_tuning.h in parentheses):
//
//   path                  regime                             cost bound                      hands over to
//   divide and conquer    a glance shows two rows opposed    O(N log^(M-1) N) comparisons    -
//   (front_divide.h)      or few values in every row; what
//                         a budget leaves
//   block filter          up to filterUpTo candidates        filterTests block tests a       signature filter (from
//   (front_boxes.h)                                          candidate                       signaturesAfterFilter
//                                                                                            candidates), or box tree
//   pivot tree            up to pivotRows rows, where the    gives up on a set of more than  the sample
//   (front_pivots.h)      running pivot dropped pivotDropped pivotDeepPairs at pivotDepth
//   signature filter      up to signaturesUpTo; past that,   N log2(N)^(M-2) words ANDed     divide and conquer
//   (front_signatures.h)  where the sample shows boxes do    and full tests
//                         not prune, a front projecting at
//                         most signatureWords words, or past
//                         boxRows rows, a sample's leaf
//                         tested against more than one other
//   sample's box tree     the choice past the block filter   divideAbove tests a leaf        -
//   box tree              where the sample's tree prunes     the filter's projected words /  signature filter
//   (front_boxes.h)       (past boxRows rows, to one leaf)   BOX_READS_PER_WORD values read
//
// Part of markFirstFront's translation unit.
#ifndef CONEFRONT_FRONT_MANY_ROWS_H
#define CONEFRONT_FRONT_MANY_ROWS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "column_matrix.h"
#include "front_boxes.h"
#include "front_comparisons.h"
#include "front_divide.h"
#include "front_pivots.h"
#include "front_presort.h"
#include "front_repeats.h"
#include "front_signatures.h"
#include "front_tuning.h"
#include "scratch_layout.h"

namespace front {

// Scratch of the divide-and-conquer path for `count` columns, after at most
// alignof(double) bytes of padding: the distinct columns, two positions and
// a flag per column.
inline std::size_t divideBytes(Index count, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(count);
    return alignof(double) + n * static_cast<std::size_t>(M) * sizeof(double) + 2 * n * sizeof(Index) + n;
}

// The candidates' ranks in row k (see front_divide.h), candidate p's (column
// front[p]) at ranks[p * stride + k]. False, when the row has more than
// MOST_RANKS distinct values. The distinct values are numbered as they come
// (RowNumbers); sorting those few numbers by their values then turns each
// number into its rank.
inline bool rankRow(std::int32_t M, ColumnMatrix objectives, const std::int32_t* front, Index count, std::int32_t k,
                    front::Rank* ranks, std::int32_t stride)
{
    front::RowNumbers numbers;
    for (Index p = 0; p < count; ++p) {
        const Index number = numbers.numberOf(columnOf(objectives, M, front[p])[k]);
        if (number < 0)
            return false;
        ranks[static_cast<std::ptrdiff_t>(p) * stride + k] = static_cast<front::Rank>(number);
    }
    const Index seen = numbers.seen;
    const double* values = numbers.values;
    front::Rank order[front::MOST_RANKS];
    front::Rank rankOf[front::MOST_RANKS];
    for (Index i = 0; i < seen; ++i)
        order[i] = static_cast<front::Rank>(i);
    std::sort(order, order + seen, [values](front::Rank a, front::Rank b) { return values[a] < values[b]; });
    for (Index i = 0; i < seen; ++i)
        rankOf[order[i]] = static_cast<front::Rank>(i);
    for (Index p = 0; p < count; ++p) {
        front::Rank& r = ranks[static_cast<std::ptrdiff_t>(p) * stride + k];
        r = rankOf[r];
    }
    return true;
}

// The candidates front[0, count) as rank columns of W bytes in `unsorted`
// (candidate p at unsorted[p * W]): sorts them lexicographically by their
// ranks (the order of their values) into `sorted`, one column per group of
// equal columns, listing each group's end in groupEnd and permuting front to
// match; runs divideFront with the counts and tables in `room` bytes from
// `sorted` (which `unsorted` may overlap past the sorted columns). Returns
// the distinct columns.
template <std::int32_t W>
Index divideRanks(std::int32_t M, Index count, std::int32_t* front, const front::Rank* unsorted, front::Rank* sorted,
                  Index* list, Index* groupEnd, unsigned char* dominated, std::size_t room, const FrontTuning& tuning)
{
    auto at = [unsorted](Index p) { return unsorted + static_cast<std::ptrdiff_t>(p) * W; };
    for (Index p = 0; p < count; ++p)
        list[p] = p;
    std::sort(list, list + count, [&at](Index a, Index b) { return front::ranksBefore<W>(at(a), at(b)); });
    // groupEnd holds the permuted column numbers until they go to front.
    Index distinct = 0;
    for (Index p = 0; p < count; ++p) {
        const front::Rank* x = at(list[p]);
        groupEnd[p] = front[list[p]];
        if (p > 0 && std::memcmp(x, sorted + static_cast<std::ptrdiff_t>(distinct - 1) * W, W) == 0)
            continue;
        std::memcpy(sorted + static_cast<std::ptrdiff_t>(distinct) * W, x, W);
        list[distinct++] = p; // where the group starts
    }
    std::copy_n(groupEnd, count, front);
    for (Index d = 0; d < distinct; ++d) {
        groupEnd[d] = d + 1 < distinct ? list[d + 1] : count;
        dominated[d] = 0;
    }
    const std::size_t rankBytes = static_cast<std::size_t>(distinct) * W;
    front::DistinctColumns<front::Rank, W> columns{M, sorted, dominated};
    columns.counts = reinterpret_cast<Index*>(sorted + rankBytes);
    columns.table = reinterpret_cast<front::Cell*>(columns.counts + front::MOST_RANKS);
    columns.cells = (room - rankBytes - front::MOST_RANKS * sizeof(Index)) / sizeof(front::Cell);
    columns.tableWork = tuning.tableWork;
    columns.direct = tuning.divideDirect;
    front::divideFront(columns, list, 0, distinct);
    return distinct;
}

// Candidates front[0, count), NaN-free, in any order, M > 1: marks each one
// another candidate dominates by the complement of its number. Sorts them
// lexicographically, collapses equal columns (equal columns share their
// verdict, and never dominate each other) and runs divideFront: on ranks
// where every row has few distinct values (ranked and sorted as ranks; the
// rest of the room of a copy holds the counts and tables), else on a copy of
// the values.
inline void markByDividing(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front,
                           void* scratch, const FrontTuning& tuning)
{
    unsigned char* const aligned = alignedFor<double>(scratch);
    double* points = reinterpret_cast<double*>(aligned);
    Index* list = reinterpret_cast<Index*>(points + static_cast<std::ptrdiff_t>(count) * M);
    Index* groupEnd = list + count;
    unsigned char* dominated = reinterpret_cast<unsigned char*>(groupEnd + count);
    const std::size_t room = static_cast<std::size_t>(count) * static_cast<std::size_t>(M) * sizeof(double);
    const std::int32_t stride = M <= 16 ? 16 : 32;
    const std::size_t rankBytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(stride);
    // The unsorted ranks at the end of the room, the sorted ones, counts and
    // at least a table of MOST_RANKS cells from its start.
    bool ranked = tuning.divideByRanks && room >= 2 * rankBytes
                  && room >= rankBytes + front::MOST_RANKS * (sizeof(Index) + sizeof(front::Cell));
    Index distinct = 0;
    if (ranked) {
        auto* sorted = reinterpret_cast<front::Rank*>(points);
        front::Rank* unsorted = sorted + (room - rankBytes);
        std::fill_n(unsorted, rankBytes, front::Rank{0});
        for (std::int32_t k = 0; k < M && ranked; ++k)
            ranked = rankRow(M, objectives, front, count, k, unsorted, stride);
        if (ranked)
            distinct =
                stride == 16
                    ? divideRanks<16>(M, count, front, unsorted, sorted, list, groupEnd, dominated, room, tuning)
                    : divideRanks<32>(M, count, front, unsorted, sorted, list, groupEnd, dominated, room, tuning);
    }
    if (!ranked) {
        front::sortLexicographic(N, M, objectives, count, front, tuning.presort);
        for (Index p = 0; p < count;) {
            const double* x = columnOf(objectives, M, front[p]);
            Index end = p + 1;
            while (end < count && front::sameValues(M, columnOf(objectives, M, front[end]), x))
                ++end;
            std::copy_n(x, M, points + static_cast<std::ptrdiff_t>(distinct) * M);
            groupEnd[distinct] = end;
            dominated[distinct] = 0;
            ++distinct;
            p = end;
        }
        front::DistinctColumns<double> columns{M, points, dominated};
        columns.direct = tuning.divideDirect;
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
    const std::size_t work = std::max(
        {front::boxTreeBytes(N, M), divideBytes(N, M), front::pivotBytes(N, M), front::repeatSlots(N) * sizeof(Index)});
    return alignof(double) + static_cast<std::size_t>(N) * sizeof(Index) + work;
}

// The signature filter's budget on `count` candidates of M rows, in words
// ANDed and full tests: count * log2(count)^(M - 2), the order of divide and
// conquer's bound, so that the filter, handing over what it has not decided
// to divide and conquer once it is spent, never costs more than a constant
// factor of that bound. Saturates far below the largest count.
inline std::int64_t signatureBudget(Index count, std::int32_t M, double scale)
{
    double log2 = 1.0;
    for (std::int64_t c = 2; c < count; c *= 2)
        log2 += 1.0;
    double budget = static_cast<double>(count);
    for (std::int32_t k = 2; k < M && budget < 4e18; ++k)
        budget *= log2;
    budget *= scale;
    return budget < 4e18 ? static_cast<std::int64_t>(budget) : std::int64_t{4000000000000000000};
}

// True when a glance at an evenly spread sample of `pick` of the candidates
// front[0, count) shows boxes will not prune: two rows exactly opposed
// (ordered by one, strictly increasing, the other strictly decreases, so no
// box lies below another in both), or every row taking few distinct values
// (at most one in eight of the sample, and at most MOST_RANKS: the median
// splits then leave boxes that overlap in every row, while divide and
// conquer runs on ranks and tables). Needs pick indices and pick doubles at
// `work`. Only shapes the path taken, never a verdict.
inline bool boxesWillNotPrune(std::int32_t M, ColumnMatrix objectives, Index count, const std::int32_t* front,
                              Index pick, void* work)
{
    unsigned char* const aligned = alignedFor<double>(work);
    double* values = reinterpret_cast<double*>(aligned);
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
    // Distinct values counted as they come, stopping past pick / 8.
    for (std::int32_t k = 0; k < M; ++k) {
        front::RowNumbers numbers;
        for (Index i = 0; i < pick; ++i)
            if (numbers.numberOf(at(i, k)) < 0 || 8 * static_cast<std::int64_t>(numbers.seen) > pick)
                return false;
    }
    return true;
}

// The many-row scratch path, for candidates front[0, count) with M at most
// BOX_MAX_ROWS, what the running pivot left of nanFree NaN-free columns:
// leaves the front in front[0, f), returns f, choosing the paths as the
// table at the head of this file says. Past the block filter and the pivot
// tree, a box tree over an evenly spread sample of at most
// tuning.sampleColumns candidates decides its own columns among themselves
// (when the sample is every candidate, that is the box tree's answer):
// boxes do not prune when that takes more than tuning.divideAbove column
// tests per leaf. The sample columns found dominated take no further part.
inline Index markManyRows(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index nanFree, Index candidates,
                          std::int32_t* front, void* scratch, const FrontTuning& tuning)
{
    unsigned char* const aligned = alignedFor<Index>(scratch);
    Index* next = reinterpret_cast<Index*>(aligned);
    void* work = next + N;
    Index count = front::collapseRepeats(M, objectives, candidates, front, next, static_cast<Index*>(work));
    const bool sure =
        tuning.divideAbove <= 0.0
        || (tuning.divideAbove < std::numeric_limits<double>::infinity() && count >= 2 * front::BOX
            && tuning.glanceColumns > 1
            && boxesWillNotPrune(M, objectives, count, front, std::min(count, tuning.glanceColumns), work));
    // Drops the candidates found dominated (the front is among the rest).
    auto dropDominated = [front, &count]() {
        Index left = 0;
        for (Index p = 0; p < count; ++p)
            if (front[p] >= 0)
                front[left++] = front[p];
        count = left;
    };
    // The signature filter on `budget` words (a full test counts as one),
    // judged every `window` candidates; true when it decided every one, else
    // front[0, count) holds what it kept and the rest. Taken only where its
    // bytes fit the box tree's room.
    const bool signaturesFit = front::signatureBytes(count, M) <= front::boxTreeBytes(N, M);
    auto bySignatures = [&](std::int64_t budget, Index window) {
        bool decided = false;
        count = front::filterBySignatures(M, objectives, count, front, work, decided, budget, window);
        return decided;
    };
    // Up to a few thousand candidates with a small front, the block filter
    // alone decides; where it stops, those it found dominated are dropped
    // and the rest go on (the front is among them). Where the running pivot
    // dropped few columns (most lie near the front, each behind few others,
    // which the block filter finds late), only up to tuning.signaturesFrom.
    const double dropped = static_cast<double>(nanFree - candidates);
    const bool fewDropped = dropped < tuning.fewDropped * nanFree;
    const Index filterUpTo = fewDropped ? std::min(tuning.filterUpTo, tuning.signaturesFrom) : tuning.filterUpTo;
    bool filterStopped = false;
    if (!sure && count <= filterUpTo && tuning.filterKept > 0) {
        const Index filtered = count;
        const Index done =
            front::filterByBlocks(M, objectives, count, front, work, tuning.filterKept, tuning.filterTests,
                                  tuning.filterRun > 0 ? tuning.filterRun : front::FILTER_RUN);
        dropDominated();
        if (done == filtered)
            return front::expandRepeats(count, front, next);
        filterStopped = true;
    }
    // Up to tuning.signaturesUpTo candidates (those the block filter left,
    // where it stopped on a large front, from tuning.signaturesAfterFilter
    // on) the signature filter; so too where the sample shows boxes do not
    // prune, or a front that projects at most tuning.signatureWords words a
    // candidate.
    bool signatures = !sure && signaturesFit && tuning.signatureWords >= 0 && count <= tuning.signaturesUpTo
                      && (count > filterUpTo || (filterStopped && count >= tuning.signaturesAfterFilter));
    bool divide = sure;

    // Where the running pivot dominated a share of the NaN-free columns (some
    // lie behind others), the pivot tree decides the rest, with no sample;
    // where that share is small (most columns lie near the front), the
    // signature filter goes first on tuning.signatureAttempt words per
    // candidate, and leaves the pivot tree what it did not decide.
    if (!sure && !signatures && M <= tuning.pivotRows && M <= front::PIVOT_MAX_ROWS
        && dropped >= tuning.pivotDropped * nanFree) {
        if (count > tuning.signaturesUpTo && tuning.signatureAttempt >= 0 && fewDropped && signaturesFit
            && bySignatures(static_cast<std::int64_t>(tuning.signatureAttempt) * count, 0))
            return front::expandRepeats(count, front, next);
        const bool pivotsDecided = front::markByPivots(M, objectives, count, front, work, tuning.pivotLeaf,
                                                       tuning.pivotDepth, tuning.pivotDeepPairs);
        dropDominated();
        if (pivotsDecided)
            return front::expandRepeats(count, front, next);
        // The tree gave up on a skewed set: the sample decides how to go on.
    }

    if (!sure && !signatures) {
        // The sample, evenly spread, goes to front[0, pick) (position
        // i * stride is not touched before step i); its tree decides its
        // columns among themselves, which are then dropped where dominated,
        // and stops as soon as its tests reach the bound.
        const Index pick = std::max<Index>(1, std::min(count, tuning.sampleColumns));
        const Index stride = count / pick;
        for (Index i = 1; i < pick; ++i)
            std::swap(front[i], front[i * stride]);
        const Index leaves = front::boxLeaves(pick);
        const double bound = tuning.divideAbove * leaves;
        front::BoxTree sample = front::boxTree(pick, M, work);
        front::buildBoxTree(
            sample, [=](Index p) { return columnOf(objectives, M, front[p]); }, front);
        const std::int64_t tests = front::queryLeaves(sample, 0, leaves, front, bound);
        divide = static_cast<double>(tests) >= bound;
        signatures = divide && signaturesFit && tuning.signatureWords >= 0;
        if (!divide && pick < count) {
            Index sampleFront = 0;
            for (Index p = 0; p < pick; ++p)
                sampleFront += front[p] >= 0;
            dropDominated();
            // Kept candidates AND all words so far, dominated ones about
            // half, and the kept columns grow with the share: about
            // share x (share + (1 - share) / 2) x count / 128 words each.
            const double share = static_cast<double>(sampleFront) / pick;
            const double words = share * (share + (1 - share) / 2) * count / 128;
            // Past tuning.boxRows rows, the filter also where the sample's
            // tree tested a leaf against more than one other on average.
            const bool manyLeaves = tuning.signatureWords >= 0 && M > tuning.boxRows
                                    && tests > 2 * front::BOX * static_cast<std::int64_t>(leaves);
            signatures = count > filterUpTo && (words <= tuning.signatureWords || manyLeaves) && signaturesFit;
            // The sample's own front overstates the share where most columns
            // lie just behind a few (their dominators are seldom in it). With
            // more rows than the pivot tree serves, the signature filter goes
            // first on tuning.signatureAttempt words a candidate, and leaves
            // the box tree the columns it kept and the rest.
            if (!signatures && count > filterUpTo && tuning.signatureAttempt >= 0
                && (M > tuning.pivotRows || M > front::PIVOT_MAX_ROWS) && signaturesFit
                && bySignatures(static_cast<std::int64_t>(tuning.signatureAttempt) * count, tuning.signatureWindow))
                return front::expandRepeats(count, front, next);
            // The box tree, on a budget of the time the signature filter
            // would take, in columns' worth of values read (BOX a column
            // test, one a node visited): past that, boxes prune too little,
            // and the filter decides the rest.
            if (!signatures) {
                front::BoxTree tree = front::boxTree(count, M, work);
                front::buildBoxTree(
                    tree, [=](Index p) { return columnOf(objectives, M, front[p]); }, front);
                const double budget =
                    std::max(words, 1.0) * static_cast<double>(count) / front::BOX_READS_PER_WORD * tuning.budgetScale;
                divide = static_cast<double>(front::queryLeaves(tree, 0, front::boxLeaves(count), front, budget, true))
                         >= budget;
                signatures = divide && signaturesFit && tuning.signatureWords >= 0;
            }
        }
    }
    // The signature filter on divide and conquer's budget, and divide and
    // conquer for what it leaves.
    if (signatures || divide) {
        dropDominated();
        if (signatures && bySignatures(signatureBudget(count, M, tuning.budgetScale), tuning.signatureWindow))
            return front::expandRepeats(count, front, next);
        markByDividing(N, M, objectives, count, front, work, tuning);
    }
    dropDominated();
    return front::expandRepeats(count, front, next);
}

} // namespace front

#endif
