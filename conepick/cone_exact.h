// The exact rules of the cone scan for one column and one direction: the
// normalised values, the sums, the angle decision, the dominance count and
// the distance tie-break, each formed by the operations and in the order
// that fix its bits. Every path decides with these or with lanes that round
// exactly as they do. Internal linkage, so each instruction-set unit gets
// its own copy.
#ifndef CONEFRONT_CONE_EXACT_H
#define CONEFRONT_CONE_EXACT_H

#include <cmath>
#include <cstdint>

#include "cone_scan.h"

namespace {

// Component k of column x in normalised space: two differences, then one
// division (a product with a reciprocal would round differently).
inline double normalised(const double* x, const double* ideal, const double* nadir, std::int32_t k)
{
    return (x[k] - ideal[k]) / (nadir[k] - ideal[k]);
}

// ||b||: the root of one running total of b_k^2 in increasing k.
inline double directionLength(std::int32_t M, const double* b)
{
    double bb = 0.0;
    for (std::int32_t k = 0; k < M; ++k)
        bb += b[k] * b[k];
    return std::sqrt(bb);
}

// dot = sum of b_k n_k and nn = sum of n_k^2 for column x, each one running
// total in increasing k.
struct ColumnSums {
    double dot;
    double nn;
};

inline ColumnSums columnSums(std::int32_t M, const double* x, const double* b, const double* ideal, const double* nadir)
{
    ColumnSums sums{0.0, 0.0};
    for (std::int32_t k = 0; k < M; ++k) {
        const double n = normalised(x, ideal, nadir, k);
        sums.dot += b[k] * n;
        sums.nn += n * n;
    }
    return sums;
}

// The cosine: the product of the two roots, then one division.
inline double cosineOf(ColumnSums sums, double normB) { return sums.dot / (std::sqrt(sums.nn) * normB); }

// The angle decision on the cosine (see AngleTest). Ordered comparisons,
// so a NaN cosine or a NaN low gives false; a cosine above 1 has a NaN
// angle and is refused. acos runs only in the band, which lies in [-1, 1).
inline bool accepts(double cosine, const conescan::AngleTest& angle)
{
    if (!((cosine >= angle.low) & (cosine <= 1.0)))
        return false;
    return !(cosine <= angle.high) || angle.maxAngle >= angle.acos(cosine);
}

// Number of objectives in which the pick is strictly greater than x, on raw
// values: M means x is better everywhere, 0 nowhere.
inline std::int32_t countWorse(std::int32_t M, const double* pick, const double* x)
{
    std::int32_t worse = 0;
    for (std::int32_t k = 0; k < M; ++k)
        worse += pick[k] > x[k];
    return worse;
}

// Distance of column y to the line of direction b: sqrt(s - p*p) with
// u_k = b_k / ||b|| by division. s - p*p is not clamped: below 0 it gives
// NaN, and the tie-break then keeps the pick.
inline double distanceToLine(std::int32_t M, const double* y, const double* b, double normB, const double* ideal,
                             const double* nadir)
{
    double s = 0.0;
    double p = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double n = normalised(y, ideal, nadir, k);
        const double u = b[k] / normB;
        s += n * n;
        p += u * n;
    }
    return std::sqrt(s - p * p);
}

} // namespace

#endif
