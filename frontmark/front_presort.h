// The presorts of the first-front paths: a lexicographic sort of column
// numbers in place (no scratch) and a sort of copied records into a second
// array (scratch). Both distribute by one monotonic linear map of a key (row
// 0) into bins and then sort each bin by comparisons, so equal keys share a
// bin, bins come in order, and the result is the comparison order. Keys are
// NaN-free: only NaN-free columns are ever sorted by value, so every
// comparator here is a strict weak order.
#ifndef CONEFRONT_FRONT_PRESORT_H
#define CONEFRONT_FRONT_PRESORT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "column_matrix.h"
#include "front_comparisons.h"

namespace front {

// A monotonic map of keys in [lo, hi] onto bins 0 .. bins - 1: linear in
// the value, or linear in its order bits (the double's bits made unsigned
// and increasing with the value, -0 read as +0), which is about linear in
// its logarithm, so that keys spread over many decades fill the bins as
// evenly as keys spread linearly do under the other. Not usable when the
// keys are all equal or their spread is infinite.
inline std::uint64_t orderBits(double v)
{
    const double positive = v == 0.0 ? 0.0 : v;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &positive, sizeof bits);
    return bits >> 63 != 0 ? ~bits : bits | std::uint64_t(1) << 63;
}

struct BinMap {
    double lo;
    double scale;
    Index bins;
    bool onBits = false;
    std::uint64_t bitsLo = 0;

    bool usable() const { return scale > 0.0 && scale < std::numeric_limits<double>::infinity(); }

    Index operator()(double v) const
    {
        const double t = onBits ? static_cast<double>(orderBits(v) - bitsLo) * scale : (v - lo) * scale;
        return t < bins - 1 ? static_cast<Index>(t) : bins - 1;
    }
};

// The map for keys key(0) .. key(count - 1) in [lo, hi] onto `bins` bins:
// of the two, the one that puts fewer of an evenly spread sample of 64 keys
// into its fullest bin (the linear one on a tie). Either gives the same
// order; only the bins' balance differs.
template <class Key>
BinMap spreadMap(double lo, double hi, Index count, Key key, Index bins)
{
    const BinMap linear{lo, bins / (hi - lo), bins};
    const BinMap onBits{lo, bins / static_cast<double>(orderBits(hi) - orderBits(lo)), bins, true, orderBits(lo)};
    double sample[64];
    const Index pick = std::min<Index>(count, 64);
    for (Index i = 0; i < pick; ++i)
        sample[i] = key(static_cast<Index>(static_cast<std::int64_t>(i) * count / pick));
    std::sort(sample, sample + pick);
    auto fullest = [&](const BinMap& map) {
        Index most = 0;
        for (Index i = 0, run = 0; i < pick; ++i)
            most = std::max(most, run = i > 0 && map(sample[i]) == map(sample[i - 1]) ? run + 1 : 1);
        return most;
    };
    if (!(lo < hi) || !onBits.usable())
        return linear;
    return !linear.usable() || fullest(onBits) < fullest(linear) ? onBits : linear;
}

// The map of key(0) .. key(count - 1), count >= 1, onto `bins` bins.
template <class Key>
BinMap binMap(Index count, Key key, Index bins)
{
    double lo = key(0);
    double hi = lo;
    for (Index p = 1; p < count; ++p) {
        const double v = key(p);
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    return spreadMap(lo, hi, count, key, bins);
}

// The regime thresholds of the presorts. The kernel runs with the defaults;
// a test sets them to reach every regime with small arrays.
struct PresortLimits {
    // Fewer column numbers than this are sorted by comparisons alone.
    Index binnedFrom = 2048;
    // Bits of an entry that hold its column number and its bin together: the
    // bins get what the column numbers leave, at most maxBinBits, and below
    // minBinBits (more than 2^25 columns with the defaults) the numbers are
    // sorted by comparisons alone. Above 2^17 columns the bins are narrower.
    std::int32_t keyBits = 31;
    std::int32_t maxBinBits = 14;
    std::int32_t minBinBits = 6;
    // Bits of the bin taken by the first distribution pass (as needed to
    // keep either pass within 10 bits): the rest of a wider bin is taken by a
    // second pass over each bin of more than a few entries.
    std::int32_t passBits = 10;
    // Fewer records than this are sorted by comparisons alone.
    Index recordsBinnedFrom = 64;
    // Up to this many two-row records (6 MiB) are ordered through their
    // positions as one set; larger sets are first copied into runs of about
    // recordsPerRun records (200 KiB), at most 1024 runs.
    Index recordsOrderedUpTo = 1 << 18;
    Index recordsPerRun = 8192;
    // Three rows: the sweep first keeps the front's staircase of rows 1 and
    // 2 in blocks of at most staircaseWidth steps (2 to STEP_BLOCK), at most
    // staircaseBlocks of them (0: no staircase), and ranks row 1 for the
    // logarithmic sweep only when the staircase outgrows them or hands over
    // (origins in front_tuning.h).
    Index staircaseWidth = 64;
    Index staircaseBlocks = 1024;
};

// How sortLexicographic ran.
enum class PresortRegime { Comparison, OnePass, TwoPasses };

// Distributes a[lo, hi) in place by bin(entry) < bins, in increasing bin
// order (one pass of an American flag sort); end[b] becomes the end of bin b
// within a. next (bins entries) is working space; without it bins <= 1024.
template <class T, class Bin>
void distributeBy(T* a, Index lo, Index hi, Index bins, Bin bin, Index* end, Index* next)
{
    for (Index b = 0; b < bins; ++b)
        end[b] = 0;
    for (Index p = lo; p < hi; ++p)
        ++end[bin(a[p])];
    Index total = lo;
    for (Index b = 0; b < bins; ++b) {
        next[b] = total;
        total += end[b];
        end[b] = total;
    }
    for (Index b = 0; b < bins; ++b) {
        while (next[b] < end[b]) {
            T v = a[next[b]];
            Index t = bin(v);
            while (t != b) {
                std::swap(v, a[next[t]++]);
                t = bin(v);
            }
            a[next[b]++] = v;
        }
    }
}

template <class T, class Bin>
void distributeBy(T* a, Index lo, Index hi, Index bins, Bin bin, Index* end)
{
    Index next[1024];
    distributeBy(a, lo, hi, bins, bin, end, next);
}

// Sorts the NaN-free columns front[0, count) (numbers below N)
// lexicographically, in place. Large sets are first distributed into bins by
// the map of row 0. The bin is packed into the spare high bits of each entry
// in one sequential pass over the matrix, so the distribution (in one or two
// radix passes) touches only the entries, and the bins are small enough for
// the final sorts to stay within a few cache lines.
inline PresortRegime sortLexicographic(std::int32_t N, std::int32_t M, ColumnMatrix objectives, Index count,
                                       std::int32_t* front, const PresortLimits& limits = PresortLimits())
{
    auto less = [objectives, M](Index a, Index b) {
        return lexLess(M, columnOf(objectives, M, a), columnOf(objectives, M, b));
    };
    std::int32_t numberBits = 0;
    while (numberBits < 31 && (static_cast<std::int64_t>(1) << numberBits) < N)
        ++numberBits;
    // At most 20 bits of bin, so that neither pass has more than 1024 bins.
    const std::int32_t binBits = std::min({limits.maxBinBits, limits.keyBits - numberBits, 20});
    BinMap map{0.0, 0.0, 1}; // not usable: comparisons alone
    if (count >= limits.binnedFrom && binBits >= limits.minBinBits && binBits >= 1)
        map = binMap(
            count, [objectives, M, front](Index p) { return columnOf(objectives, M, front[p])[0]; },
            static_cast<Index>(1) << binBits);
    if (!map.usable()) {
        std::sort(front, front + count, less);
        return PresortRegime::Comparison;
    }
    for (Index p = 0; p < count; ++p)
        front[p] |= map(columnOf(objectives, M, front[p])[0]) << numberBits;
    const std::int32_t numberMask = static_cast<std::int32_t>((static_cast<std::int64_t>(1) << numberBits) - 1);
    const std::int32_t passBits = std::clamp(limits.passBits, binBits - 10, 10);
    const std::int32_t lowBits = binBits - passBits > 0 ? binBits - passBits : 0;
    // Distributes front[lo, hi) by the field (v >> shift) & (bins - 1) of
    // each entry v; end[b] becomes the end of bin b.
    auto distribute = [front](Index lo, Index hi, std::int32_t shift, Index bins, Index* end) {
        distributeBy(
            front, lo, hi, bins, [shift, bins](std::int32_t v) { return (v >> shift) & (bins - 1); }, end);
    };
    Index end[1024];
    Index lowEnd[1024];
    distribute(0, count, numberBits + lowBits, map.bins >> lowBits, end);
    Index start = 0;
    for (Index b = 0; b < (map.bins >> lowBits); ++b) {
        Index lowStart = start;
        if (lowBits > 0 && end[b] - start > 16) {
            distribute(start, end[b], numberBits, static_cast<Index>(1) << lowBits, lowEnd);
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
    return lowBits > 0 ? PresortRegime::TwoPasses : PresortRegime::OnePass;
}

// Copies in[0, count) to out in increasing bin order of map(key(entry))
// (a counting sort, stable); binEnd[b] (map.bins entries) becomes the end
// of bin b within out.
template <class T, class Key>
void scatterByBins(const T* in, T* out, Index count, const BinMap& map, Key key, Index* binEnd)
{
    std::fill_n(binEnd, map.bins, 0);
    for (Index p = 0; p < count; ++p)
        ++binEnd[map(key(in[p]))];
    Index total = 0;
    for (Index b = 0; b < map.bins; ++b) {
        total += binEnd[b];
        binEnd[b] = total - binEnd[b]; // start of bin b, for now
    }
    for (Index p = 0; p < count; ++p)
        out[binEnd[map(key(in[p]))]++] = in[p];
}

// Sorts the NaN-free candidates front[0, count), count <= SUM_SORTED_UP_TO
// (smallUpTo's default), in SumOrder: copies of the sums are counted into
// `count` bins by their linear map, each bin sorted by comparisons, so that
// few branches hang on the data (new data would make them hard to predict).
constexpr Index SUM_SORTED_UP_TO = 256;

inline void sortBySumInBins(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front)
{
    SumKeyed keyed[SUM_SORTED_UP_TO];
    SumKeyed sorted[SUM_SORTED_UP_TO];
    Index binEnd[SUM_SORTED_UP_TO];
    if (count < 2)
        return;
    for (Index p = 0; p < count; ++p)
        keyed[p] = {sumKey(M, columnOf(objectives, M, front[p])), front[p]};
    auto sum = [](const SumKeyed& e) { return e.sum; };
    const auto [lo, hi] = std::minmax_element(keyed, keyed + count, [sum](auto a, auto b) { return sum(a) < sum(b); });
    // One bin where the sums are all equal or their spread is infinite.
    const BinMap linear{lo->sum, count / (hi->sum - lo->sum), count};
    const BinMap map = linear.usable() ? linear : BinMap{lo->sum, 0.0, 1};
    scatterByBins(keyed, sorted, count, map, sum, binEnd);
    for (Index b = 0, first = 0; b < map.bins; first = binEnd[b++])
        if (binEnd[b] - first > 1)
            std::sort(sorted + first, sorted + binEnd[b], SumOrder{M, objectives});
    for (Index p = 0; p < count; ++p)
        front[p] = sorted[p].column;
}

// More bins than any count of entries asks for (2^31 - 1 entries ask 2^29).
constexpr Index MOST_BINS = Index(1) << 29;

// Bins for counting `count` entries into bins of about four: the least
// power of two with 4 bins >= count, at most `most` (a power of two). The
// test bins <= (count - 1) / 4 is 4 bins < count without forming 4 bins,
// which overflows past 2^30 entries.
inline Index orderByKeyBins(Index count, Index most)
{
    Index bins = 1;
    while (bins <= (count - 1) / 4 && bins < most)
        bins *= 2;
    return bins;
}

// Sorts in[0, count) by `less`, a strict weak order that refines the order
// of key(entry), a NaN-free double: distributes the entries by the map of the
// key into bins of a few entries each in out and sorts each bin (with
// keyOnly, where `less` compares the keys alone, a bin of equal keys is left
// as it is). binEnd holds count entries. Returns in or out, whichever holds
// the result.
template <class T, class Key, class Less>
T* binnedSort(T* in, T* out, Index count, Index* binEnd, Key key, Less less,
              const PresortLimits& limits = PresortLimits(), bool keyOnly = false)
{
    const Index bins = orderByKeyBins(count, MOST_BINS);
    BinMap map{0.0, 0.0, 1}; // not usable: comparisons alone
    if (count >= limits.recordsBinnedFrom && count >= 1)
        map = binMap(
            count, [in, key](Index p) { return key(in[p]); }, bins);
    if (!map.usable()) {
        std::sort(in, in + count, less);
        return in;
    }
    scatterByBins(in, out, count, map, key, binEnd);
    Index start = 0;
    for (Index b = 0; b < bins; ++b) {
        // A bin whose keys are all equal is in order where `less` orders
        // by the key alone.
        bool tied = keyOnly;
        for (Index p = start + 1; tied && p < binEnd[b]; ++p)
            tied = key(out[p]) == key(out[start]);
        if (!tied)
            std::sort(out + start, out + binEnd[b], less);
        start = binEnd[b];
    }
    return out;
}

// Lists the positions 0 .. count - 1 of a[] in order of key(entry), a
// NaN-free double in [lo, hi], in order[0, count): a counting sort by the
// map of the key into about count / 4 bins, then each bin sorted by
// comparisons through the positions unless its keys are all equal. Entries
// of equal key end up adjacent, in no set order. For sets small enough to
// stay in cache, where reading through positions costs little and counting
// needs no moves of the entries themselves. The bins are
// orderByKeyBins(count, mostBins), their counts one entry more of `counts`.
template <class T, class Key>
void orderByKey(const T* a, Index count, double lo, double hi, Key key, Index* order, Index* counts, Index mostBins,
                const PresortLimits& limits = PresortLimits())
{
    auto less = [a, key](Index u, Index v) { return key(a[u]) < key(a[v]); };
    const Index bins = orderByKeyBins(count, mostBins);
    const BinMap map = spreadMap(
        lo, hi, count, [a, key](Index p) { return key(a[p]); }, bins);
    if (!(lo < hi) || count < limits.recordsBinnedFrom || !map.usable()) {
        for (Index p = 0; p < count; ++p)
            order[p] = p;
        if (lo < hi)
            std::sort(order, order + count, less);
        return;
    }
    Index* start = counts;
    std::fill_n(start, bins + 1, 0);
    for (Index p = 0; p < count; ++p)
        ++start[map(key(a[p])) + 1];
    for (Index b = 0; b < bins; ++b)
        start[b + 1] += start[b];
    for (Index p = 0; p < count; ++p)
        order[start[map(key(a[p]))]++] = p;
    // start[b] is now the end of bin b. Bins hold a few entries each, so
    // most are sorted by insertion, in line.
    Index first = 0;
    for (Index b = 0; b < bins; ++b) {
        const Index last = start[b];
        if (last - first > 16) {
            for (Index p = first + 1; p < last; ++p)
                if (!(key(a[order[p]]) == key(a[order[first]]))) {
                    std::sort(order + first, order + last, less);
                    break;
                }
        } else {
            for (Index p = first + 1; p < last; ++p) {
                const Index v = order[p];
                const double k = key(a[v]);
                Index q = p;
                for (; q > first && k < key(a[order[q - 1]]); --q)
                    order[q] = order[q - 1];
                order[q] = v;
            }
        }
        first = last;
    }
}

} // namespace front

#endif
