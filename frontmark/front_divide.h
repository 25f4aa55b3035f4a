// The many-row path where boxes cannot prune: divide and conquer after
// Kung, Luccio and Preparata. The candidates are sorted lexicographically and
// exact duplicates collapsed to one distinct column each; then a column can
// only be dominated by one before it, and, being distinct from it, is
// dominated by it exactly when that one is <= in every row (weak dominance
// suffices). The front of a run of distinct columns is the front of its
// first half together with those of its second half's front that no column
// of the first half's front weakly dominates in rows 1 on (row 0 is in
// order already); anything dominated is dominated by a front column. That
// filter splits both sets at a median of one row and recurses, dropping a
// row where one side is known to be no larger in it; two rows are left to a
// sweep. Only ordered comparisons of input values decide.
//
// Where every row takes at most MOST_RANKS (128) distinct values, the
// columns are held as ranks instead: each value is replaced by the number
// of distinct values of its row below it, so ranks compare exactly as the
// values do (equal values, -0 and +0 among them, share a rank), and a
// column takes one byte a row, padded with zeros to W bytes (16 or 32), so
// that loops over a column have a fixed length the compiler vectorises, and
// a column is tested against another a word at a time (ranksNoLarger).
// Medians then come from counts, and a set whose ranks span a small box in
// the rows that remain is decided at once by a table over that box
// (tableFilter, tableFront).
#ifndef CONEFRONT_FRONT_DIVIDE_H
#define CONEFRONT_FRONT_DIVIDE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

#include "front_comparisons.h"

namespace front {

// A rank: a value's place among the distinct values of its row.
using Rank = std::uint8_t;
// More distinct values than this in a row, and the columns are held as
// doubles: ranks below 128 leave each byte's top bit free for ranksNoLarger.
constexpr Index MOST_RANKS = 128;
// A table entry: the least last-row rank of a cell, NO_RANK for none.
using Cell = std::uint16_t;
constexpr Cell NO_RANK = MOST_RANKS;

// Numbers the distinct values of a row as they come (0, 1, ...), at most
// MOST_RANKS of them, through a small hash table: -0 is hashed as +0 and ==
// decides, so they share a number.
struct RowNumbers {
    static constexpr Index SLOTS = 2 * MOST_RANKS;
    double slotValue[SLOTS];
    Rank slotNumber[SLOTS];
    double values[MOST_RANKS]; // by number
    Index seen = 0;

    RowNumbers() { std::fill_n(slotNumber, SLOTS, static_cast<Rank>(MOST_RANKS)); }

    // The number of v (NaN-free), or -1 when v is new and every number is
    // taken.
    Index numberOf(double v)
    {
        const double positive = v == 0.0 ? 0.0 : v;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &positive, sizeof bits);
        auto slot = static_cast<Index>((bits * 0x9e3779b97f4a7c15ull) >> 56);
        while (slotNumber[slot] != MOST_RANKS && !(slotValue[slot] == v))
            slot = (slot + 1) & (SLOTS - 1);
        if (slotNumber[slot] == MOST_RANKS) {
            if (seen == MOST_RANKS)
                return -1;
            slotValue[slot] = v;
            slotNumber[slot] = static_cast<Rank>(seen);
            values[seen++] = v;
        }
        return slotNumber[slot];
    }
};

// Distinct columns copied in lexicographic order, column d at
// points[d * M] (doubles, W = 0) or at points[d * W] (ranks, W bytes each,
// zero past row M - 1); dominated[d] is set when column d is found
// dominated. With ranks, `counts` holds MOST_RANKS entries and `table`
// `cells` entries, and a table of T cells over D rows is built where D * T
// is at most tableWork times the columns it decides. Small sets are tested
// pair by pair unless `direct` is false (then only single columns are), so
// that tests reach the splits and tables with a few columns.
template <class V, std::int32_t W = 0>
struct DistinctColumns {
    std::int32_t M;
    const V* points;
    unsigned char* dominated;
    Index* counts = nullptr;
    Cell* table = nullptr;
    std::size_t cells = 0;
    double tableWork = 0.0;
    bool direct = true;
};

template <class V, std::int32_t W>
const V* distinctAt(const DistinctColumns<V, W>& s, Index d)
{
    return s.points + static_cast<std::ptrdiff_t>(d) * (W > 0 ? W : s.M);
}

// Eight ranks as one number whose order is their lexicographic order.
inline std::uint64_t ranksKey(const Rank* x)
{
    std::uint64_t key = 0;
    for (std::int32_t r = 0; r < 8; ++r)
        key = key << 8 | x[r];
    return key;
}

// True when rank column a comes before b lexicographically.
template <std::int32_t W>
bool ranksBefore(const Rank* a, const Rank* b)
{
    for (std::int32_t w = 0; w < W; w += 8) {
        const std::uint64_t x = ranksKey(a + w);
        const std::uint64_t y = ranksKey(b + w);
        if (x != y)
            return x < y;
    }
    return false;
}

// True when rank column y <= x in every row, eight rows a word: in each byte
// (x | 128) - y has its top bit set exactly when x >= y, and never borrows
// from the next byte, both being below 128.
template <std::int32_t W>
bool ranksNoLarger(const Rank* y, const Rank* x)
{
    constexpr std::uint64_t top = 0x8080808080808080ull;
    std::uint64_t all = top;
    for (std::int32_t w = 0; w < W; w += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, x + w, 8);
        std::memcpy(&b, y + w, 8);
        all &= (a | top) - b;
    }
    return (all & top) == top;
}

// True when y <= x in rows k to M - 1. Ranks test every row: the callers'
// columns are known to be in order in rows 0 to k - 1.
template <class V, std::int32_t W>
bool noLargerFrom(const DistinctColumns<V, W>& s, std::int32_t k, const V* y, const V* x)
{
    if constexpr (W > 0) {
        return ranksNoLarger<W>(y, x);
    } else {
        bool le = true;
        for (std::int32_t r = k; r < s.M; ++r)
            le &= y[r] <= x[r];
        return le;
    }
}

// The least and the largest row k of the columns list[0, n), n > 0.
template <class V, std::int32_t W>
void rowRange(const DistinctColumns<V, W>& s, const Index* list, Index n, std::int32_t k, V& least, V& most)
{
    least = most = distinctAt(s, list[0])[k];
    for (Index i = 1; i < n; ++i) {
        const V v = distinctAt(s, list[i])[k];
        least = v < least ? v : least;
        most = v > most ? v : most;
    }
}

// Below these sizes pairs are tested directly (rank columns, a word at a
// time, up to more pairs; measured side by side).
constexpr Index DIVIDE_DIRECT = 16;
constexpr std::int64_t FILTER_DIRECT_PAIRS = 256;
constexpr std::int64_t FILTER_DIRECT_RANK_PAIRS = 1024;

// A table over rows from .. M - 2 of ranks in [lo[r], hi[r]]: cell strides
// in stride[r], returns the cells, or 0 when more than `most`.
inline std::size_t tableShape(std::int32_t from, std::int32_t M, const Index* lo, const Index* hi, std::size_t most,
                              std::size_t* stride)
{
    std::size_t cells = 1;
    for (std::int32_t r = from; r + 1 < M; ++r) {
        const auto span = static_cast<std::size_t>(hi[r] - lo[r] + 1);
        if (cells > most / span)
            return 0;
        stride[r] = cells;
        cells *= span;
    }
    return cells;
}

// Turns each cell of a table of the given shape into the least entry of
// the cells at most it in every row (a prefix minimum along each row).
inline void prefixLeast(std::int32_t from, std::int32_t M, const Index* lo, const Index* hi, const std::size_t* stride,
                        std::size_t cells, Cell* table)
{
    for (std::int32_t r = from; r + 1 < M; ++r) {
        const std::size_t step = stride[r];
        const std::size_t span = step * static_cast<std::size_t>(hi[r] - lo[r] + 1);
        for (std::size_t base = 0; base < cells; base += span)
            for (std::size_t c = base + step; c < base + span; c += step)
                for (std::size_t o = 0; o < step; ++o)
                    table[c + o] = std::min(table[c + o], table[c - step + o]);
    }
}

// The cell of column x in a table of the given shape (x within it).
inline std::size_t cellOf(std::int32_t from, std::int32_t M, const Index* lo, const std::size_t* stride, const Rank* x)
{
    std::size_t c = 0;
    for (std::int32_t r = from; r + 1 < M; ++r)
        c += static_cast<std::size_t>(x[r] - lo[r]) * stride[r];
    return c;
}

// Ranks: marks each column of upper[0, nu) that some column of lower[0, nl)
// weakly dominates in rows k to M - 1, by a table over rows k to M - 2 of
// the least row M - 1 of the lower columns in each cell, made a prefix
// minimum: an upper column is dominated exactly when its cell's entry is at
// most its row M - 1. The box spans, in each row, the least lower rank to
// the largest upper one: an upper column below it in some row is <= no
// lower one, a lower column above it is <= no upper one. Returns false,
// doing nothing, when that table is too large; true when the upper columns
// are decided.
// The least and the largest rank of each row of columns list[0, n), n > 0,
// over all W bytes of a column.
template <std::int32_t W>
void rankRanges(const DistinctColumns<Rank, W>& s, const Index* list, Index n, Index* lo, Index* hi)
{
    Rank least[W];
    Rank most[W];
    std::memcpy(least, distinctAt(s, list[0]), W);
    std::memcpy(most, least, W);
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    // Sixteen rows at once.
    for (std::int32_t w = 0; w < W; w += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(least + w));
        __m128i b = a;
        for (Index i = 1; i < n; ++i) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(distinctAt(s, list[i]) + w));
            a = _mm_min_epu8(a, x);
            b = _mm_max_epu8(b, x);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(least + w), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(most + w), b);
    }
#else
    for (Index i = 1; i < n; ++i) {
        const Rank* x = distinctAt(s, list[i]);
        for (std::int32_t r = 0; r < W; ++r) {
            least[r] = x[r] < least[r] ? x[r] : least[r];
            most[r] = x[r] > most[r] ? x[r] : most[r];
        }
    }
#endif
    for (std::int32_t r = 0; r < W; ++r) {
        lo[r] = least[r];
        hi[r] = most[r];
    }
}

template <std::int32_t W>
bool tableFilter(const DistinctColumns<Rank, W>& s, const Index* lower, Index nl, const Index* upper, Index nu,
                 std::int32_t k)
{
    const std::int32_t M = s.M;
    Index lo[W];
    Index hi[W];
    Index unused[W];
    rankRanges(s, lower, nl, lo, unused);
    rankRanges(s, upper, nu, unused, hi);
    for (std::int32_t r = k; r < M; ++r)
        if (hi[r] < lo[r])
            return true; // no lower column is <= an upper one in row r
    const double budget = s.tableWork * static_cast<double>(nl + nu);
    std::size_t stride[32];
    const std::size_t cells = tableShape(k, M, lo, hi, s.cells, stride);
    if (cells == 0 || static_cast<double>(cells) * (M - 1 - k) > budget)
        return false;
    Cell* table = s.table;
    std::fill_n(table, cells, NO_RANK);
    auto inside = [&](const Rank* x) {
        bool in = true;
        for (std::int32_t r = k; r < M; ++r)
            in &= x[r] >= lo[r] && x[r] <= hi[r];
        return in;
    };
    for (Index l = 0; l < nl; ++l) {
        const Rank* y = distinctAt(s, lower[l]);
        if (inside(y)) {
            Cell& e = table[cellOf(k, M, lo, stride, y)];
            e = std::min<Cell>(e, y[M - 1]);
        }
    }
    prefixLeast(k, M, lo, hi, stride, cells, table);
    for (Index i = 0; i < nu; ++i) {
        const Rank* x = distinctAt(s, upper[i]);
        if (inside(x) && table[cellOf(k, M, lo, stride, x)] <= x[M - 1])
            s.dominated[upper[i]] = 1;
    }
    return true;
}

// Ranks: the value v at place n / 2 of row k of list[0, n) in increasing
// order, ranks there in [least, most], with how many are below v and how
// many at most v, counted rather than selected.
template <std::int32_t W>
Rank medianRank(const DistinctColumns<Rank, W>& s, const Index* list, Index n, std::int32_t k, Rank least, Rank most,
                Index& below, Index& atMost)
{
    Index* counts = s.counts;
    std::fill_n(counts, most - least + 1, 0);
    for (Index i = 0; i < n; ++i)
        ++counts[distinctAt(s, list[i])[k] - least];
    below = 0;
    Index v = 0;
    while (below + counts[v] <= n / 2)
        below += counts[v++];
    atMost = below + counts[v];
    return static_cast<Rank>(least + v);
}

// Marks each column of upper[0, nu) that some column of lower[0, nl)
// weakly dominates in rows k to M - 1. Both lists are reordered in place.
template <class V, std::int32_t W>
void filterFront(const DistinctColumns<V, W>& s, Index* lower, Index nl, Index* upper, Index nu, std::int32_t k)
{
    constexpr bool ranks = W > 0;
    const std::int32_t M = s.M;
    while (nl > 0 && nu > 0) {
        if (k == M - 1) {
            V least{};
            V most{};
            rowRange(s, lower, nl, k, least, most);
            for (Index i = 0; i < nu; ++i)
                if (least <= distinctAt(s, upper[i])[k])
                    s.dominated[upper[i]] = 1;
            return;
        }
        const std::int64_t directPairs = !s.direct ? 0 : ranks ? FILTER_DIRECT_RANK_PAIRS : FILTER_DIRECT_PAIRS;
        if (static_cast<std::int64_t>(nl) * nu <= directPairs) {
            for (Index i = 0; i < nu; ++i) {
                const V* x = distinctAt(s, upper[i]);
                for (Index l = 0; l < nl && !s.dominated[upper[i]]; ++l)
                    if (noLargerFrom(s, k, distinctAt(s, lower[l]), x))
                        s.dominated[upper[i]] = 1;
            }
            return;
        }
        if constexpr (ranks) {
            if (s.tableWork > 0.0 && tableFilter(s, lower, nl, upper, nu, k))
                return;
        }
        // Row k rules out every pair, or none.
        V leastLower{};
        V mostLower{};
        V leastUpper{};
        V mostUpper{};
        rowRange(s, lower, nl, k, leastLower, mostLower);
        rowRange(s, upper, nu, k, leastUpper, mostUpper);
        if (mostUpper < leastLower)
            return;
        if (mostLower <= leastUpper) {
            ++k;
            continue;
        }
        if (k == M - 2) {
            // Two rows: sweep both lists in increasing row k (lower first on
            // ties, being no larger there), keeping the least row k + 1 of
            // the lower columns passed.
            auto byRow = [&s, k](Index a, Index b) { return distinctAt(s, a)[k] < distinctAt(s, b)[k]; };
            std::sort(lower, lower + nl, byRow);
            std::sort(upper, upper + nu, byRow);
            V least{};
            bool any = false;
            Index l = 0;
            for (Index i = 0; i < nu; ++i) {
                const V* x = distinctAt(s, upper[i]);
                for (; l < nl && distinctAt(s, lower[l])[k] <= x[k]; ++l) {
                    const V v = distinctAt(s, lower[l])[k + 1];
                    least = any && least <= v ? least : v;
                    any = true;
                }
                if (any && least <= x[k + 1])
                    s.dominated[upper[i]] = 1;
            }
            return;
        }
        // Split both lists at the median v of row k of the larger one: lower
        // columns above v cannot be <= upper columns at most v there.
        Index* larger = nl >= nu ? lower : upper;
        const Index nlarger = nl >= nu ? nl : nu;
        V v{};
        Index below = 0;
        Index atMost = 0;
        if constexpr (ranks) {
            v = nl >= nu ? medianRank(s, lower, nl, k, leastLower, mostLower, below, atMost)
                         : medianRank(s, upper, nu, k, leastUpper, mostUpper, below, atMost);
        } else {
            std::nth_element(larger, larger + nlarger / 2, larger + nlarger,
                             [&s, k](Index a, Index b) { return distinctAt(s, a)[k] < distinctAt(s, b)[k]; });
            v = distinctAt(s, larger[nlarger / 2])[k];
            for (Index i = 0; i < nlarger; ++i) {
                const V x = distinctAt(s, larger[i])[k];
                below += x < v;
                atMost += x <= v;
            }
        }
        auto split = [&s, k, v](Index* list, Index count, bool strict) {
            return static_cast<Index>(std::partition(list, list + count,
                                                     [&s, k, v, strict](Index a) {
                                                         const V x = distinctAt(s, a)[k];
                                                         return strict ? x < v : x <= v;
                                                     })
                                      - list);
        };
        // With ties at v, split below v instead when that is nearer the
        // middle of the larger list (either split is exact).
        const bool strict = below > 0 && nlarger / 2 - below < atMost - nlarger / 2;
        Index lowLower = split(lower, nl, strict);
        Index lowUpper = split(upper, nu, strict);
        if (!strict && lowLower == nl && lowUpper == nu) {
            // v is the largest value: split below it instead.
            lowLower = split(lower, nl, true);
            lowUpper = split(upper, nu, true);
            if (lowLower == 0 && lowUpper == 0) {
                // Row k is v throughout: it decides nothing.
                ++k;
                continue;
            }
        }
        filterFront(s, lower + lowLower, nl - lowLower, upper + lowUpper, nu - lowUpper, k);
        filterFront(s, lower, lowLower, upper + lowUpper, nu - lowUpper, k + 1);
        // Lower columns at most v against upper columns at most v, in row k.
        nl = lowLower;
        nu = lowUpper;
    }
}

// Ranks: decides the distinct columns first .. first + n - 1 among
// themselves by a table over rows 0 to M - 2 of the least row M - 1 in each
// cell, made a prefix minimum. A column is weakly dominated by another,
// distinct one exactly when its cell's entry is below its row M - 1 (a
// column of its own cell, or of one at most it, is smaller there), or equals
// it and so does the entry of a cell one step below its own in some row
// (one of those, being at most its cell in every row and not it, is no
// larger). Lists the front in list[0, f) and returns f, or returns -1,
// doing nothing, when the table is too large.
template <std::int32_t W>
Index tableFront(const DistinctColumns<Rank, W>& s, Index* list, Index first, Index n)
{
    const std::int32_t M = s.M;
    Index lo[W];
    Index hi[W];
    for (std::int32_t r = 0; r < W; ++r) {
        lo[r] = MOST_RANKS;
        hi[r] = -1;
    }
    for (Index d = first; d < first + n; ++d) {
        const Rank* x = distinctAt(s, d);
        for (std::int32_t r = 0; r < W; ++r) {
            lo[r] = x[r] < lo[r] ? x[r] : lo[r];
            hi[r] = x[r] > hi[r] ? x[r] : hi[r];
        }
    }
    std::size_t stride[32];
    const std::size_t cells = tableShape(0, M, lo, hi, s.cells, stride);
    if (cells == 0 || static_cast<double>(cells) * (M - 1) > s.tableWork * n)
        return -1;
    Cell* table = s.table;
    std::fill_n(table, cells, NO_RANK);
    for (Index d = first; d < first + n; ++d) {
        const Rank* x = distinctAt(s, d);
        Cell& e = table[cellOf(0, M, lo, stride, x)];
        e = std::min<Cell>(e, x[M - 1]);
    }
    prefixLeast(0, M, lo, hi, stride, cells, table);
    Index f = 0;
    for (Index d = first; d < first + n; ++d) {
        const Rank* x = distinctAt(s, d);
        const std::size_t c = cellOf(0, M, lo, stride, x);
        bool dominated = table[c] < x[M - 1];
        for (std::int32_t r = 0; r + 1 < M && !dominated && table[c] == x[M - 1]; ++r)
            dominated = x[r] > lo[r] && table[c - stride[r]] <= x[M - 1];
        if (dominated)
            s.dominated[d] = 1;
        else
            list[f++] = d;
    }
    return f;
}

// The front of the distinct columns first .. first + n - 1: lists them in
// list[0, f) and returns f; marks the others dominated.
template <class V, std::int32_t W>
Index divideFront(const DistinctColumns<V, W>& s, Index* list, Index first, Index n)
{
    // Where some row other than row 0 strictly decreases along the run, no
    // column is <= an earlier one there, so none is dominated (two rows
    // exactly opposed, for one). On most runs each row fails at once.
    for (std::int32_t r = 1; r < s.M; ++r) {
        Index d = first + 1;
        while (d < first + n && distinctAt(s, d)[r] < distinctAt(s, d - 1)[r])
            ++d;
        if (d == first + n) {
            for (Index i = 0; i < n; ++i)
                list[i] = first + i;
            return n;
        }
    }
    if (n <= (s.direct ? DIVIDE_DIRECT : 1)) {
        Index f = 0;
        for (Index d = first; d < first + n; ++d) {
            const V* x = distinctAt(s, d);
            bool dominated = false;
            for (Index i = 0; i < f && !dominated; ++i)
                dominated = noLargerFrom(s, 0, distinctAt(s, list[i]), x);
            if (dominated)
                s.dominated[d] = 1;
            else
                list[f++] = d;
        }
        return f;
    }
    if constexpr (W > 0) {
        if (s.tableWork > 0.0) {
            const Index f = tableFront(s, list, first, n);
            if (f >= 0)
                return f;
        }
    }
    const Index half = n / 2;
    const Index lower = divideFront(s, list, first, half);
    const Index upper = divideFront(s, list + half, first + half, n - half);
    filterFront(s, list, lower, list + half, upper, 1);
    Index f = lower;
    for (Index i = half; i < half + upper; ++i)
        if (!s.dominated[list[i]])
            list[f++] = list[i];
    return f;
}

} // namespace front

#endif
