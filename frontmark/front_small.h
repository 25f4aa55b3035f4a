// The path for a population's size: each candidate is tested against the
// front of the candidates before it, both directions in one scan of the
// rows. No set-up and no storage beyond the result vector; N * F pair tests
// for a front of F, so it serves up to a few hundred columns.
#ifndef CONEFRONT_FRONT_SMALL_H
#define CONEFRONT_FRONT_SMALL_H

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

#include "column_matrix.h"
#include "front_comparisons.h"
#include "front_rows.h"

namespace front {

// For NaN-free columns: 1 when a dominates b, 2 when b dominates a, else 0
// (equal columns too). Rows go two to a register, four at a time without
// branches; the scan stops once each column is below the other somewhere.
// An odd M compares row M - 2 twice, which changes nothing. FixedM is M when
// known at compile time, else 0.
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
    for (; k + 4 <= M; k += 4) {
        two(k), two(k + 2);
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

// Candidates front[0, count), NaN-free, in any order. front[0, f) holds the
// front of the candidates tested so far; a candidate dominated by one of
// them is dropped, and those it dominates leave. Since the front is an
// antichain, a candidate that dominates one of it is dominated by none.
// Leaves the front in front[0, f), returns f.
template <std::int32_t FixedM>
Index markSmall(std::int32_t runtimeM, ColumnMatrix objectives, Index count, std::int32_t* front)
{
    const std::int32_t M = FixedM > 0 ? FixedM : runtimeM;
    Index f = 0;
    for (Index p = 0; p < count; ++p) {
        const Index j = front[p];
        const double* x = columnOf(objectives, M, j);
        Index q = 0;
        while (q < f) {
            const unsigned d = dominance<FixedM>(M, columnOf(objectives, M, front[q]), x);
            if (d == 1)
                break;
            if (d == 2)
                front[q] = front[--f];
            else
                ++q;
        }
        if (q == f)
            front[f++] = j;
    }
    return f;
}

} // namespace front

#endif
