// The one- to three-row ranking sweep over the candidates in lexicographic
// order, with its early-stop tally and the three-row staircases.
#ifndef CONEFRONT_RANK_SWEEP_H
#define CONEFRONT_RANK_SWEEP_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "column_matrix.h"
#include "front_comparisons.h"
#include "rank_fronts.h"
#include "rank_presort.h"
#include "scratch_layout.h"

namespace ranking {

using front::Index;

// The columns given each front so far, and the early stop: once fronts
// 1..limit hold at least `count` columns, the front of the stop is at most
// limit, and nothing beyond it needs a rank.
struct Tally {
    Index* sizes;           // sizes[k - 1]: columns in front k, for k <= opened
    Index count;            // columns to rank, at least 1
    Index opened = 0;       // fronts opened
    Index limit = UNRANKED; // no front beyond this one is ranked
    std::int64_t held = 0;  // columns in fronts 1..min(opened, limit)

    // The fronts a column may still join, 1..open().
    Index open() const { return std::min(opened, limit); }

    // `size` more columns in front r, r <= open() + 1 and r <= limit.
    void add(Index r, Index size)
    {
        if (r > opened)
            sizes[opened++] = 0;
        sizes[r - 1] += size;
        held += size;
        if (held < count)
            return;
        limit = open();
        while (limit > 1 && held - sizes[limit - 1] >= count) {
            held -= sizes[limit - 1];
            --limit;
        }
    }

    // The last front ranked once every column has been given its front or
    // left beyond the limit.
    Index last() const { return open(); }
};

// Entries of fronts beyond `last` become UNRANKED.
inline void unrankBeyond(std::int32_t N, std::int32_t* ranks, Index last)
{
    // A select, not a branch: about every other column may lie beyond.
    for (std::int32_t j = 0; j < N; ++j)
        ranks[j] = ranks[j] > last ? UNRANKED : ranks[j];
}

// One entry of a three-row staircase: rows 1 and 2 of a front column.
struct Step {
    double x1, x2;
};

// The staircases of the three-row sweep: front k's steps lie at
// pool[start[k], start[k] + size[k]) within room for capacity[k], row 1
// increasing. A full staircase moves to twice its room at the top of the
// pool; each front's rooms add up to less than four times its columns, so
// 4 N steps always suffice.
struct Staircases {
    Step* pool;
    std::int64_t* start; // up to 4 N, past 2^31 on large inputs
    Index* size;
    Index* capacity;
    std::int64_t top = 0;

    // First step of front k with row 1 above v.
    Index above(Index k, double v) const
    {
        const Step* s = pool + start[k];
        return static_cast<Index>(std::upper_bound(s, s + size[k], v, [](double t, const Step& e) { return t < e.x1; })
                                  - s);
    }

    // True when a column of front k is no larger than x in rows 1 and 2: the
    // step before the first with row 1 above x[1] has the least row 2 of all
    // steps with row 1 at most x[1].
    bool covers(Index k, const double* x) const
    {
        const Index a = above(k, x[1]);
        return a > 0 && pool[start[k] + a - 1].x2 <= x[2];
    }

    void open(Index k)
    {
        start[k] = top;
        size[k] = 0;
        capacity[k] = 2;
        top += 2;
    }

    // Adds x to front k, which does not cover it, and drops the steps that x
    // covers: they start at the first step with row 1 at least x[1] and run
    // while row 2 is at least x[2].
    void insert(Index k, const double* x)
    {
        Step* s = pool + start[k];
        const Index a = above(k, x[1]);
        const Index from = a > 0 && s[a - 1].x1 == x[1] ? a - 1 : a;
        Index to = from;
        while (to < size[k] && s[to].x2 >= x[2])
            ++to;
        const Index n = size[k] - (to - from) + 1;
        if (n > capacity[k]) {
            Step* moved = pool + top;
            std::copy(s, s + from, moved);
            std::copy(s + to, s + size[k], moved + from + 1);
            start[k] = top;
            // Twice the room, within 32 bits (it still holds n).
            capacity[k] = static_cast<Index>(std::min<std::int64_t>(2 * std::int64_t{capacity[k]}, INT32_MAX));
            top += capacity[k];
            s = moved;
        } else if (to - from != 1) {
            std::memmove(s + from + 1, s + to, static_cast<std::size_t>(size[k] - to) * sizeof(Step));
        }
        s[from] = {x[1], x[2]};
        size[k] = n;
    }
};

// The number of entries of a[0, n), n >= 1, which do not decrease, at most
// v: halving without a branch on the data.
inline Index countAtMost(const double* a, Index n, double v)
{
    const double* base = a;
    while (n > 1) {
        const Index half = n / 2;
        base = base[half] <= v ? base + half : base;
        n -= half;
    }
    return static_cast<Index>(base - a) + (*base <= v ? 1 : 0);
}

// countAtMost for n = 2^levels: the halvings' lengths are known, so each
// costs a load, a comparison, a select and a shift.
inline Index countAtMostPowerOfTwo(const double* a, std::int32_t levels, double v)
{
    std::ptrdiff_t pos = 0;
    for (std::ptrdiff_t step = std::ptrdiff_t{1} << levels >> 1; step > 0; step >>= 1)
        pos = a[pos + step - 1] <= v ? pos + step : pos;
    return static_cast<Index>(pos) + (a[pos] <= v ? 1 : 0);
}

// The least row 1 of each front of the two-row sweep, which do not
// decrease from front to front. A group of columns lies in front 1 + the
// number of fronts whose least is at most its row 1, and then lowers that
// front's least (or opens it) to its row 1.
//
// The search takes no branch on the data, so it cannot mispredict, and no
// search waits for the one before: a group's new least stays pending until
// the next group's search has read the array, which counts it by two
// comparisons instead: the pending value v' replaces b, the first least
// above v', so for the next row 1 v the count over the stored array changes
// by [v' <= v] - [b <= v]. The stored leasts are followed by +inf up to
// `room`, and a new front's place lies within it, so b is +inf there; the
// search runs over a length that changes only when the fronts outgrow it.
// Those +inf rows are counted only when v is +inf, which every front's least
// is at most: the caller caps the count at the fronts opened. Before the
// first group, +inf is pending over +inf at place 0, which counts nothing.
struct LeastRows {
    double* least;  // room for N
    Index capacity; // N, the most fronts there can be (0: not used)
    Index stored = 0; // places written, the pending one's excepted
    Index room = 0;
    std::int32_t levels = 0; // room = 2^levels, or -1 when it is not a power of two
    Index at = 0; // the pending least: least[at] = value, over before
    double value = std::numeric_limits<double>::infinity();
    double before = std::numeric_limits<double>::infinity();

    LeastRows(double* rows, Index size) : least(rows), capacity(size)
    {
        room = std::min<Index>(capacity, 2);
        levels = room == 2 ? 1 : room == 1 ? 0 : -1;
        std::fill_n(least, room, std::numeric_limits<double>::infinity());
    }

    // Fronts whose least is at most v, the pending one included (more
    // when v is +inf).
    Index count(double v) const
    {
        const Index atMost = levels >= 0 ? countAtMostPowerOfTwo(least, levels, v) : countAtMost(least, room, v);
        return atMost + (value <= v ? 1 : 0) - (before <= v ? 1 : 0);
    }

    // Past a stop at front `limit`, no count needs the fronts beyond it: the
    // search stops short of them, at the least power of two that holds them
    // where the room is one (the fronts it counts past the limit are cut by
    // the caller's cap). The pending front is within the limit.
    void stopAt(Index limit)
    {
        if (levels < 0) {
            room = std::min(room, limit);
        } else {
            while (levels > 0 && room / 2 >= limit) {
                room /= 2;
                --levels;
            }
        }
        capacity = std::min(capacity, room);
    }

    // Stores the pending least and leaves v pending as the least of front
    // r, which count(v) gave as r - 1. A front beyond the stored ones is the
    // next one, so a place beyond `room` is never reached: the room grows
    // once every place in it has been written.
    void lower(Index r, double v)
    {
        least[at] = value;
        stored = std::max(stored, at + 1);
        if (stored == room && room < capacity) {
            const Index grown = room <= capacity / 2 ? 2 * room : capacity; // 2 room may pass 2^31
            std::fill(least + room, least + grown, std::numeric_limits<double>::infinity());
            levels = grown == 2 * room && levels >= 0 ? levels + 1 : -1;
            room = grown;
        }
        at = r - 1;
        value = v;
        before = least[at];
    }
};

// The two-row sweep. Until the columns ranked could reach `count` the
// tally stops nothing, so the sweep goes column by column, each taking its
// front from the search alone (a column equal to the one before shares its
// front: a search would count the front it has just lowered), and the
// fronts' sizes are counted once, from the ranks written. From there on
// each group of equal columns is added to the tally (which may stop the
// sweep) before the next group is searched. A group may be added in two
// parts, the one the first sweep counted and the rest: adding a group's
// columns to front r never lowers the limit below r, as fronts 1..r - 1
// held fewer than `count` columns before. Returns the last front ranked
// and leaves the columns beyond it unranked. The leasts
// and the tally are locals, so that they can live in registers: no store
// into the arrays could change them.
inline Index sweepTwoRows(std::int32_t N, Index n, const Entry<2>* sorted, std::int32_t* ranks, Index count,
                          double* least, Tally tally)
{
    LeastRows leasts(least, N);
    Index built = 0;
    // Columns in front 1 already: the NaN ones.
    const Index early = N - n;
    // The entries before the one that brings early + entries to count.
    const Index free = count < N ? std::min(n, std::max<Index>(count - early - 1, 0)) : n;
    Index r = 0;
    double x0 = std::numeric_limits<double>::quiet_NaN(); // equal to no entry
    double x1 = x0;
    // The least row 1 of front `built`, the largest of all: where it is at
    // most x[1], every front built holds a column below x and the search
    // can be skipped (along a chain, at every column).
    double top = std::numeric_limits<double>::infinity();
    for (Index p = 0; p < free; ++p) {
        const Entry<2>& e = sorted[p];
        if (!(e.x[0] == x0 && e.x[1] == x1)) {
            r = (built > 0 && top <= e.x[1] ? built : std::min(leasts.count(e.x[1]), built)) + 1;
            built = std::max(built, r);
            top = r == built ? e.x[1] : top;
            leasts.lower(r, e.x[1]);
            x0 = e.x[0];
            x1 = e.x[1];
        }
        ranks[e.j] = r;
    }
    // Front 1 may be open (NaN columns) without a least.
    const Index opened = tally.opened;
    tally.opened = std::max(opened, built);
    if (free == n)
        return tally.last(); // every front is ranked
    for (Index k = opened; k < built; ++k)
        tally.sizes[k] = 0;
    for (Index p = 0; p < free; ++p)
        ++tally.sizes[ranks[sorted[p].j] - 1];
    tally.held += free;

    // Column by column again, each group of equal columns added to the
    // tally at once, before the next group's search: r is the front of the
    // column before (UNRANKED when it lies beyond) and `run` the columns of
    // its group not yet added, the first sweep's included.
    Index run = 0;
    for (Index p = free; p < n; ++p) {
        const Entry<2>& e = sorted[p];
        if (!(e.x[0] == x0 && e.x[1] == x1)) {
            if (run > 0) {
                const Index limit = tally.limit;
                tally.add(r, run);
                if (tally.limit < limit)
                    leasts.stopAt(tally.limit);
                run = 0;
            }
            // Over every front opened: the limit is passed exactly when the
            // first `limit` fronts all dominate x.
            const Index open = std::min(built, tally.limit);
            r = (built > 0 && top <= e.x[1] ? open : std::min(leasts.count(e.x[1]), open)) + 1;
            if (r > tally.limit) {
                r = UNRANKED;
            } else {
                built = std::max(built, r);
                top = r == built ? e.x[1] : top;
                leasts.lower(r, e.x[1]);
            }
            x0 = e.x[0];
            x1 = e.x[1];
        }
        run += r != UNRANKED ? 1 : 0;
        ranks[e.j] = r;
    }
    if (run > 0)
        tally.add(r, run);
    const Index last = tally.last();
    if (built > last)
        unrankBeyond(N, ranks, last);
    return last;
}

// Scratch of the one- to three-row sweep, after at most alignof(Entry)
// bytes of padding: N entries, for M = 2 the least row 1 of each front (N
// doubles), for M = 3 the staircases (4 N steps) and their starts (64 bits:
// they may pass 2^31 from 2^29 columns on), then N front sizes, the sort's bin
// counts, and for M = 3 two counts per front.
template <std::int32_t M>
std::size_t sweepScratchBytes(std::int32_t N)
{
    const auto n = static_cast<std::size_t>(N);
    std::size_t bytes =
        alignof(Entry<M>) + n * sizeof(Entry<M>) + (n + static_cast<std::size_t>(sortCounts(N))) * sizeof(Index);
    if (M == 2)
        bytes += n * sizeof(double);
    if (M == 3)
        bytes += 4 * n * sizeof(Step) + n * sizeof(std::int64_t) + 2 * n * sizeof(Index);
    return bytes;
}

// The sweep over the sorted candidates. The entries come first in the
// scratch so that the doubles and steps after them stay aligned.
template <std::int32_t M>
Index rankBySweep(std::int32_t N, ColumnMatrix objectives, std::int32_t* ranks, Index count, void* scratch,
                  const SortLimits& limits = SortLimits())
{
    static_assert(sizeof(Entry<M>) % alignof(double) == 0 && sizeof(Step) % alignof(Index) == 0,
                  "the doubles, steps and counts after the entries stay aligned");
    unsigned char* at = alignedFor<Entry<M>>(scratch);
    Entry<M>* sorted = take<Entry<M>>(at, static_cast<std::size_t>(N));
    double* least = M == 2 ? take<double>(at, static_cast<std::size_t>(N)) : nullptr;
    Staircases stairs{};
    if (M == 3) {
        stairs.pool = take<Step>(at, 4 * static_cast<std::size_t>(N));
        stairs.start = take<std::int64_t>(at, static_cast<std::size_t>(N));
    }
    Tally tally{take<Index>(at, static_cast<std::size_t>(N)), count};
    Index* counts = take<Index>(at, static_cast<std::size_t>(sortCounts(N, limits)));
    if (M == 3) {
        stairs.size = take<Index>(at, static_cast<std::size_t>(N));
        stairs.capacity = take<Index>(at, static_cast<std::size_t>(N));
    }

    // NaN columns go to front 1; the others are marked 0 for the sort.
    Index n = 0;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (std::int32_t j = 0; j < N; ++j) {
        const double* x = columnOf(objectives, M, j);
        if (front::hasNaN(M, x)) {
            ranks[j] = 1;
            continue;
        }
        ranks[j] = 0;
        ++n;
        lo = x[0] < lo ? x[0] : lo;
        hi = x[0] > hi ? x[0] : hi;
    }
    if (n < N)
        tally.add(1, N - n);
    sortCandidates<M>(N, objectives, ranks, n, lo, hi, sorted, counts, limits);

    // Fronts 1..built have a least row 1 (M = 2) or a staircase (M = 3);
    // front 1 may already hold NaN columns without having either.
    Index built = 0;
    if constexpr (M == 2) {
        return sweepTwoRows(N, n, sorted, ranks, count, least, tally);
    }
    Index p = 0;
    while (p < n) {
        const double* x = sorted[p].x;
        Index end = p + 1;
        while (end < n && front::sameValues(M, sorted[end].x, x))
            ++end;
        // Front r = 1 + the number of searched fronts that dominate x; they
        // are the first ones.
        const Index open = std::min(built, tally.limit);
        Index r = 0;
        if constexpr (M == 1) {
            r = open + 1;
        } else {
            Index lo3 = 0;
            Index hi3 = open;
            while (lo3 < hi3) {
                const Index mid = lo3 + (hi3 - lo3) / 2;
                if (stairs.covers(mid, x))
                    lo3 = mid + 1;
                else
                    hi3 = mid;
            }
            r = lo3 + 1;
        }
        if (r > tally.limit) {
            if (M == 1)
                end = n; // every later group lies beyond too
            for (Index g = p; g < end; ++g)
                ranks[sorted[g].j] = UNRANKED;
            p = end;
            continue;
        }
        const bool opens = r > built;
        built += opens;
        if constexpr (M == 3) {
            if (opens)
                stairs.open(r - 1);
            stairs.insert(r - 1, x);
        }
        tally.add(r, end - p);
        for (Index g = p; g < end; ++g)
            ranks[sorted[g].j] = r;
        p = end;
    }
    const Index last = tally.last();
    if (built > last)
        unrankBeyond(N, ranks, last);
    return last;
}

} // namespace ranking

#endif
