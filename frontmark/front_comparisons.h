// The comparisons every first-front path uses. All are ordered comparisons
// of the dominance rule: false when either side is NaN, -0 equal to +0,
// infinities ordinary values, no tolerance. Building blocks of frontmark's
// kernel, includable by any kernel that decides Pareto dominance.
#ifndef CONEFRONT_FRONT_COMPARISONS_H
#define CONEFRONT_FRONT_COMPARISONS_H

#include <cstdint>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

#include "column_matrix.h"

namespace front {

// A position among the candidates, or a column number.
using Index = std::int32_t;

inline bool hasNaN(std::int32_t M, const double* x)
{
    bool nan = false;
    for (std::int32_t k = 0; k < M; ++k)
        nan |= x[k] != x[k];
    return nan;
}

// Row sum of a NaN-free column, the pivot's key: a column of small sum
// dominates much. A NaN sum (+inf meeting -inf) reads as +inf. The pivot only
// saves work: a column is dropped only when the pivot really dominates it.
inline double sumKey(std::int32_t M, const double* x)
{
    double sum = 0.0;
    for (std::int32_t k = 0; k < M; ++k)
        sum += x[k];
    return sum != sum ? std::numeric_limits<double>::infinity() : sum;
}

// Strict lexicographic order of NaN-free columns (rows from 0 to M - 1).
inline bool lexLess(std::int32_t M, const double* a, const double* b)
{
    for (std::int32_t k = 0; k < M; ++k) {
        if (a[k] < b[k])
            return true;
        if (b[k] < a[k])
            return false;
    }
    return false;
}

// A candidate's sort key in row-sum order.
struct SumKeyed {
    double sum;
    Index column;
};

// The row-sum order of keys, ties lexicographic. A column that dominates
// another comes first: rounded addition is monotone, so its sum is no
// larger (a NaN sum, +inf meeting -inf, reads as +inf, and then the
// dominated column holds +inf too, so its sum is +inf as well), and at equal
// sums it is lexicographically smaller.
struct SumOrder {
    std::int32_t M;
    ColumnMatrix objectives;

    bool operator()(const SumKeyed& a, const SumKeyed& b) const
    {
        if (a.sum != b.sum)
            return a.sum < b.sum;
        return lexLess(M, columnOf(objectives, M, a.column), columnOf(objectives, M, b.column));
    }
};

// NaN-free columns equal in every row (-0 equal to +0).
inline bool sameValues(std::int32_t M, const double* a, const double* b)
{
    for (std::int32_t k = 0; k < M; ++k)
        if (!(a[k] == b[k]))
            return false;
    return true;
}

// For NaN-free columns: true when a is no larger than b in every row (b is
// below a nowhere). Rows go two to a register, and the scan stops after
// every four once b is below a somewhere. b < a is taken as !(a <= b), the
// same for NaN-free values, which needs no copy of a register. FixedM is M
// when known at compile time, else 0.
template <std::int32_t FixedM = 0>
inline bool weaklyDominates(std::int32_t runtimeM, const double* a, const double* b)
{
    const std::int32_t M = FixedM > 0 ? FixedM : runtimeM;
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    __m128d below = _mm_setzero_pd();
    auto two = [&](std::int32_t k) {
        below = _mm_or_pd(below, _mm_cmpnle_pd(_mm_loadu_pd(a + k), _mm_loadu_pd(b + k)));
    };
    std::int32_t k = 0;
    for (; k + 4 <= M; k += 4) {
        two(k);
        two(k + 2);
        if (_mm_movemask_pd(below) != 0)
            return false;
    }
    for (; k + 2 <= M; k += 2)
        two(k);
    return _mm_movemask_pd(below) == 0 && (k == M || a[k] <= b[k]);
#else
    for (std::int32_t k = 0; k < M; ++k)
        if (b[k] < a[k])
            return false;
    return true;
#endif
}

// True when NaN-free column a dominates NaN-free column b: a <= b in every
// row and a < b in some.
template <std::int32_t FixedM = 0>
inline bool dominates(std::int32_t M, const double* a, const double* b)
{
    return weaklyDominates<FixedM>(M, a, b) && !sameValues(M, a, b);
}

// Rows 0 to 3 of a NaN-free column x, held for belowInFirstFour, which tells
// whether x is below a NaN-free column a in one of them (then a does not
// dominate x).
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
struct FirstFour {
    __m128d low, high;
};
inline FirstFour firstFour(const double* x) { return {_mm_loadu_pd(x), _mm_loadu_pd(x + 2)}; }
inline bool belowInFirstFour(const double* a, FirstFour x)
{
    const __m128d low = _mm_cmpnle_pd(_mm_loadu_pd(a), x.low);
    return _mm_movemask_pd(_mm_or_pd(low, _mm_cmpnle_pd(_mm_loadu_pd(a + 2), x.high))) != 0;
}
#else
using FirstFour = const double*;
inline FirstFour firstFour(const double* x) { return x; }
inline bool belowInFirstFour(const double* a, FirstFour x) { return !weaklyDominates<4>(4, a, x); }
#endif

} // namespace front

#endif
