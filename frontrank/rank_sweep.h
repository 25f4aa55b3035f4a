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

// One entry of a three-row staircase: rows 1 and 2 of a front column.
struct Step {
    double x1, x2;
};

// The staircases of the three-row sweep: front k's steps lie at
// pool[start[k], start[k] + size[k]), row 1 increasing, first[k] steps into
// a room for capacity[k]. An insert moves the shorter side around it, so
// steps that land first or last cost O(1) amortised; a side without room
// has the steps centred, in a new room of twice the size at the top of the
// pool where they fill more than three quarters of theirs. The rooms of a
// front, doubling from 2, then add up to less than 16/3 times its columns:
// 6 N steps always suffice. `moved` adds up the shorter sides.
struct Staircases {
    Step* pool;
    std::int64_t* start; // up to 6 N, past 2^31 on large inputs
    Index* first;
    Index* size;
    Index* capacity;
    std::int64_t top = 0;
    std::int64_t moved = 0;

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
        start[k] = top + 1;
        first[k] = 1;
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
        // The shorter side moves to - from - 1 places towards x (-1: away).
        const bool low = from < size[k] - to;
        std::int64_t room = start[k] - first[k];
        Index at = low ? first[k] + (to - from - 1) : first[k];
        moved += low ? from : size[k] - to;
        if (at < 0 || at + n > capacity[k]) {
            if (4 * std::int64_t{n} > 3 * std::int64_t{capacity[k]}) {
                room = top;
                // Twice the room, within 32 bits (it still holds n).
                capacity[k] = static_cast<Index>(std::min<std::int64_t>(2 * std::int64_t{capacity[k]}, INT32_MAX));
                top += capacity[k];
            }
            at = (capacity[k] - n) / 2;
        }
        // Where the steps move up, the upper part goes first.
        Step* d = pool + room + at;
        auto part = [](Step* dst, const Step* src, Index count) {
            if (dst != src && count > 0)
                std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(Step));
        };
        if (d > s)
            part(d + from + 1, s + to, size[k] - to);
        part(d, s, from);
        if (d <= s)
            part(d + from + 1, s + to, size[k] - to);
        d[from] = {x[1], x[2]};
        start[k] = room + at;
        first[k] = at;
        size[k] = n;
    }
};

// The least row 1 of each front of the two-row sweep, which do not
// decrease from front to front. A group of columns lies in front 1 + the
// number of fronts whose least is at most its row 1, and then lowers that
// front's least (or opens it) to its row 1.
//
// The count is a binary search without a branch on the data, over a length
// 2^levels (the leasts followed by +inf). Nor does it wait for the groups
// just before: the last two new leasts stay pending and are stored two
// groups later, as the next searches' loads would wait for a store whose
// place is not yet known. A pending least v' at place q (its count then)
// raises the count c of a row 1 v to max(c, q + 1) where v' <= v: places
// 0..q then hold at most v, those above q are counted as before. The older
// is applied first. The +inf rows are counted only when v is +inf, which the
// caller sends to a new front. At first +inf is pending at place 0, twice.
struct LeastRows {
    double* least;         // room for `capacity`
    std::int64_t capacity; // the power of two in [N, 2 N), N >= 2
    std::int64_t room = 2; // 2^levels; every place a group may take lies below it
    std::int32_t levels = 1;
    Index place[2] = {0, 0}; // the older pending least, then the newer
    double value[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

    LeastRows(double* rows, std::int64_t size) : least(rows), capacity(size)
    {
        std::fill_n(least, room, std::numeric_limits<double>::infinity());
    }

    // Fronts whose least is at most v, the pending ones included (more
    // when v is +inf).
    std::int64_t count(double v) const
    {
        std::ptrdiff_t pos = 0;
        for (std::ptrdiff_t step = std::ptrdiff_t{1} << levels >> 1; step > 0; step >>= 1)
            pos = least[pos + step - 1] <= v ? pos + step : pos;
        // Masks, not selects, which the compiler may turn into branches.
        std::int64_t c = pos + (least[pos] <= v ? 1 : 0);
        c = std::max<std::int64_t>(c, -std::int64_t{value[0] <= v} & (place[0] + 1));
        return std::max<std::int64_t>(c, -std::int64_t{value[1] <= v} & (place[1] + 1));
    }

    // Stores the older pending least and leaves v pending as the least of
    // front r, which count(v) gave as r - 1. A front beyond the others is
    // the next one, so the room stays one place ahead of every place taken.
    void lower(Index r, double v)
    {
        least[place[0]] = value[0];
        place[0] = place[1];
        value[0] = value[1];
        place[1] = r - 1;
        value[1] = v;
        if (place[1] + 2 > room && room < capacity) {
            std::fill(least + room, least + 2 * room, std::numeric_limits<double>::infinity());
            room *= 2;
            ++levels;
        }
    }
};

// The two-row sweep over the n sorted entries: writes each column's
// front, and where Counted, adds it to sizes[] (zeroed); returns the fronts.
template <bool Counted>
Index sweepTwoRows(const Entry<2>* sorted, Index n, std::int32_t* ranks, double* least, std::int64_t room, Index* sizes)
{
    LeastRows leasts(least, room);
    // The least row 1 of front `built`, the largest: where it is at most x1,
    // x opens a new front without a search (along a chain, at every column).
    double top = std::numeric_limits<double>::infinity();
    Index built = 0, r = 0;
    double x0 = std::numeric_limits<double>::quiet_NaN(), x1 = x0; // equal to no entry
    for (Index p = 0; p < n; ++p) {
        const Entry<2>& e = sorted[p];
        if (!(e.x[0] == x0 && e.x[1] == x1)) {
            x0 = e.x[0];
            x1 = e.x[1];
            r = top <= x1 ? built + 1 : static_cast<Index>(leasts.count(x1)) + 1;
            top = r >= built ? x1 : top;
            built = std::max(built, r);
            leasts.lower(r, x1);
        }
        ranks[e.j] = r;
        if constexpr (Counted)
            ++sizes[r - 1];
    }
    return built;
}

// The power of two in [n, 2 n), n >= 1: the leasts' room.
inline std::int64_t leastRoom(Index n)
{
    std::int64_t room = 1;
    while (room < n)
        room *= 2;
    return room;
}

// Bytes after `room` leasts that put the front counts 2 KiB past 4 KiB from
// them: the searches' loads wait for counts alike in their low 12 bits (the
// counted sweep 12.5 us right after, 10.3 us so, the uncounted 9.2:
// nsga2-zdt1-M2-P1000-union-g100, sweep alone, taskset -c 2).
inline std::size_t countsApart(std::int64_t room) { return static_cast<std::size_t>(6144 - room * 8 % 4096) % 4096; }

// Scratch of the one- to three-row sweep, after at most alignof(Entry) bytes
// of padding: N entries, for M = 2 the least row 1 of each front (leastRoom(N)
// doubles) and countsApart bytes, for M = 3 the staircases (6 N steps) and
// their starts (64 bits: past 2^31 from 2^29 columns on), then N front sizes,
// the sort's bin counts, and for M = 3 three counts per front.
template <std::int32_t M>
std::size_t sweepScratchBytes(std::int32_t N)
{
    const auto n = static_cast<std::size_t>(N);
    std::size_t bytes =
        alignof(Entry<M>) + n * sizeof(Entry<M>) + (n + static_cast<std::size_t>(sortCounts(N))) * sizeof(Index);
    if (M == 2)
        bytes += static_cast<std::size_t>(leastRoom(N)) * sizeof(double) + countsApart(leastRoom(N));
    if (M == 3)
        bytes += 6 * n * sizeof(Step) + n * sizeof(std::int64_t) + 3 * n * sizeof(Index);
    return bytes;
}

// The sweep over the sorted candidates. The entries come first in the
// scratch so that the doubles and steps after them stay aligned. Returns -1
// once the staircases have moved more than moves B N steps, B the bits of N.
template <std::int32_t M>
Index rankBySweep(std::int32_t N, ColumnMatrix objectives, std::int32_t* ranks, Index count, void* scratch,
                  std::int64_t moves = -1, const SortLimits& limits = SortLimits())
{
    static_assert(sizeof(Entry<M>) % alignof(double) == 0 && sizeof(Step) % alignof(Index) == 0,
                  "the doubles, steps and counts after the entries stay aligned");
    unsigned char* at = alignedFor<Entry<M>>(scratch);
    Entry<M>* sorted = take<Entry<M>>(at, static_cast<std::size_t>(N));
    double* least = M == 2 ? take<double>(at, static_cast<std::size_t>(leastRoom(N))) : nullptr;
    Staircases stairs{};
    if (M == 3) {
        stairs.pool = take<Step>(at, 6 * static_cast<std::size_t>(N));
        stairs.start = take<std::int64_t>(at, static_cast<std::size_t>(N));
    }
    at += M == 2 ? countsApart(leastRoom(N)) : 0;
    Tally tally{take<Index>(at, static_cast<std::size_t>(N)), count};
    Index* counts = take<Index>(at, static_cast<std::size_t>(sortCounts(N, limits)));
    if (M == 3) {
        stairs.first = take<Index>(at, static_cast<std::size_t>(N));
        stairs.size = take<Index>(at, static_cast<std::size_t>(N));
        stairs.capacity = take<Index>(at, static_cast<std::size_t>(N));
    }

    // NaN columns go to front 1; the others are marked 0 for the sort.
    Index n = 0;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    double lo1 = lo, hi1 = hi; // row 1's range (M = 2)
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
        if constexpr (M == 2) {
            lo1 = x[1] < lo1 ? x[1] : lo1;
            hi1 = x[1] > hi1 ? x[1] : hi1;
        }
    }
    if (n < N)
        tally.add(1, N - n);
    sortCandidates<M>(N, objectives, ranks, n, lo, hi, sorted, counts, limits, M == 2 ? lo1 : 0.0, M == 2 ? hi1 : 0.0);

    std::int64_t budget = moves < 0 ? INT64_MAX : 0;
    for (std::int32_t rest = N; rest > 0 && budget < INT64_MAX / 2; rest /= 2)
        budget += moves * std::int64_t{N};
    // Fronts 1..built have a least row 1 (M = 2) or a staircase (M = 3);
    // front 1 may already hold NaN columns without having either.
    Index built = 0;
    Index p = 0;
    if constexpr (M == 2) {
        // Past the stop a column still needs its search: the stop counts each
        // front's columns in the same sweep and unranks past it afterwards.
        if (count >= N)
            return std::max(sweepTwoRows<false>(sorted, n, ranks, least, leastRoom(N), tally.sizes), tally.opened);
        std::fill_n(tally.sizes, N, 0);
        built = sweepTwoRows<true>(sorted, n, ranks, least, leastRoom(N), tally.sizes);
        std::int64_t held = N - n;
        Index last = 0;
        while (held < count)
            held += tally.sizes[last++];
        tally.opened = std::max(built, tally.opened);
        tally.limit = std::max<Index>(last, 1);
        p = n;
    }
    while (p < n) {
        const double* x = sorted[p].x;
        Index end = p + 1;
        while (end < n && front::sameValues(M, sorted[end].x, x))
            ++end;
        // Front r = 1 + the number of searched fronts that dominate x; they
        // are the first ones (with one row, all).
        Index lo3 = M == 1 ? std::min(built, tally.limit) : 0;
        Index hi3 = std::min(built, tally.limit);
        while (lo3 < hi3) {
            const Index mid = lo3 + (hi3 - lo3) / 2;
            if (stairs.covers(mid, x))
                lo3 = mid + 1;
            else
                hi3 = mid;
        }
        const Index r = lo3 + 1;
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
            if (stairs.moved > budget)
                return -1;
        }
        tally.add(r, end - p);
        for (Index g = p; g < end; ++g)
            ranks[sorted[g].j] = r;
        p = end;
    }
    // Entries of fronts beyond the last become UNRANKED, by a select, not a
    // branch: about every other column may lie beyond.
    const Index last = tally.last();
    if (built > last)
        for (std::int32_t j = 0; j < N; ++j)
            ranks[j] = ranks[j] > last ? UNRANKED : ranks[j];
    return last;
}

} // namespace ranking

#endif
