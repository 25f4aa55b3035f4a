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
#ifndef CONEFRONT_FRONT_DIVIDE_H
#define CONEFRONT_FRONT_DIVIDE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "front_comparisons.h"

namespace front {

// Distinct columns copied in lexicographic order, column d at
// points[d * M]; dominated[d] is set when column d is found dominated.
struct DistinctColumns {
    std::int32_t M;
    const double* points;
    unsigned char* dominated;
};

inline const double* distinctAt(const DistinctColumns& s, Index d)
{
    return s.points + static_cast<std::ptrdiff_t>(d) * s.M;
}

// True when y <= x in rows k to M - 1.
inline bool noLargerFrom(std::int32_t M, std::int32_t k, const double* y, const double* x)
{
    bool le = true;
    for (std::int32_t r = k; r < M; ++r)
        le &= y[r] <= x[r];
    return le;
}

// The least and the largest row k of the columns list[0, n), n > 0.
inline void rowRange(const DistinctColumns& s, const Index* list, Index n, std::int32_t k, double& least, double& most)
{
    least = most = distinctAt(s, list[0])[k];
    for (Index i = 1; i < n; ++i) {
        const double v = distinctAt(s, list[i])[k];
        least = v < least ? v : least;
        most = v > most ? v : most;
    }
}

// Below these sizes pairs are tested directly.
constexpr Index DIVIDE_DIRECT = 16;
constexpr std::int64_t FILTER_DIRECT_PAIRS = 256;

// Marks each column of upper[0, nu) that some column of lower[0, nl)
// weakly dominates in rows k to M - 1. Both lists are reordered in place.
inline void filterFront(const DistinctColumns& s, Index* lower, Index nl, Index* upper, Index nu, std::int32_t k)
{
    const std::int32_t M = s.M;
    while (nl > 0 && nu > 0) {
        if (k == M - 1) {
            double least = 0.0;
            double most = 0.0;
            rowRange(s, lower, nl, k, least, most);
            for (Index i = 0; i < nu; ++i)
                if (least <= distinctAt(s, upper[i])[k])
                    s.dominated[upper[i]] = 1;
            return;
        }
        if (static_cast<std::int64_t>(nl) * nu <= FILTER_DIRECT_PAIRS) {
            for (Index i = 0; i < nu; ++i) {
                const double* x = distinctAt(s, upper[i]);
                for (Index l = 0; l < nl && !s.dominated[upper[i]]; ++l)
                    if (noLargerFrom(M, k, distinctAt(s, lower[l]), x))
                        s.dominated[upper[i]] = 1;
            }
            return;
        }
        // Row k rules out every pair, or none.
        double leastLower = 0.0;
        double mostLower = 0.0;
        double leastUpper = 0.0;
        double mostUpper = 0.0;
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
            double least = std::numeric_limits<double>::infinity();
            bool any = false;
            Index l = 0;
            for (Index i = 0; i < nu; ++i) {
                const double* x = distinctAt(s, upper[i]);
                for (; l < nl && distinctAt(s, lower[l])[k] <= x[k]; ++l) {
                    const double v = distinctAt(s, lower[l])[k + 1];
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
        std::nth_element(larger, larger + nlarger / 2, larger + nlarger,
                         [&s, k](Index a, Index b) { return distinctAt(s, a)[k] < distinctAt(s, b)[k]; });
        const double v = distinctAt(s, larger[nlarger / 2])[k];
        auto split = [&s, k, v](Index* list, Index count, bool strict) {
            return static_cast<Index>(std::partition(list, list + count,
                                                     [&s, k, v, strict](Index a) {
                                                         const double x = distinctAt(s, a)[k];
                                                         return strict ? x < v : x <= v;
                                                     })
                                      - list);
        };
        // With ties at v, split below v instead when that is nearer the
        // middle of the larger list (either split is exact).
        Index below = 0;
        Index atMost = 0;
        for (Index i = 0; i < nlarger; ++i) {
            const double x = distinctAt(s, larger[i])[k];
            below += x < v;
            atMost += x <= v;
        }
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

// The front of the distinct columns first .. first + n - 1: lists them in
// list[0, f) and returns f; marks the others dominated.
inline Index divideFront(const DistinctColumns& s, Index* list, Index first, Index n)
{
    if (n <= DIVIDE_DIRECT) {
        Index f = 0;
        for (Index d = first; d < first + n; ++d) {
            const double* x = distinctAt(s, d);
            bool dominated = false;
            for (Index i = 0; i < f && !dominated; ++i)
                dominated = noLargerFrom(s.M, 0, distinctAt(s, list[i]), x);
            if (dominated)
                s.dominated[d] = 1;
            else
                list[f++] = d;
        }
        return f;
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
