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

// NaN-free columns equal in every row (-0 equal to +0).
inline bool sameValues(std::int32_t M, const double* a, const double* b)
{
    for (std::int32_t k = 0; k < M; ++k)
        if (!(a[k] == b[k]))
            return false;
    return true;
}

// For NaN-free columns: 1 when a dominates b, 2 when b dominates a, else 0
// (equal columns too). Rows go two to a register, sixteen at a time without
// branches, after which the scan stops once each column is below the other
// somewhere: on a fresh optimiser population of 100 or 200 columns in 5 to
// 15 rows each call, this took 0.37 to 0.70 of the time of a scan that
// stopped after four rows where it could (the branch mispredicts). An odd M
// compares row M - 2 twice, which changes nothing. FixedM is M when known
// at compile time, else 0.
template <std::int32_t FixedM>
inline unsigned dominance(std::int32_t runtimeM, const double* a, const double* b)
{
    const std::int32_t M = FixedM > 0 ? FixedM : runtimeM;
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    __m128d aLow = _mm_setzero_pd(), bLow = _mm_setzero_pd();
    auto two = [&](std::int32_t k) {
        const __m128d u = _mm_loadu_pd(a + k), v = _mm_loadu_pd(b + k);
        aLow = _mm_or_pd(aLow, _mm_cmplt_pd(u, v));
        bLow = _mm_or_pd(bLow, _mm_cmplt_pd(v, u));
    };
    std::int32_t k = 0;
    for (; k + 16 <= M; k += 16) {
        for (std::int32_t r = k; r < k + 16; r += 2)
            two(r);
        if (_mm_movemask_pd(aLow) != 0 && _mm_movemask_pd(bLow) != 0)
            return 0;
    }
    for (; k + 2 <= M; k += 2)
        two(k);
    if (k < M)
        two(M - 2);
    const bool aLess = _mm_movemask_pd(aLow) != 0, bLess = _mm_movemask_pd(bLow) != 0;
#else
    bool aLess = false, bLess = false;
    for (std::int32_t k = 0; k < M; ++k) {
        aLess |= a[k] < b[k];
        bLess |= b[k] < a[k];
    }
#endif
    return aLess == bLess ? 0 : aLess ? 1 : 2;
}

} // namespace front

#endif
