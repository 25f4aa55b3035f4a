// Arc cosines that a math library could ship: each has an error below one
// unit in the last place, but all except "library" return, on a pattern of
// arguments, the other of the two doubles around the exact arc cosine, so
// they increase here and there on [-1, 1]. The kernel with one of them
// substituted must decide every angle as the direct test with that same
// acos does. The exact side is told by exactAcos below; the library's acos
// must itself be faithful (tests check it where they use it).
#ifndef CONEFRONT_ACOS_SUBSTITUTES_H
#define CONEFRONT_ACOS_SUBSTITUTES_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace acossub {

// The arc cosine in double-double arithmetic, hi + lo with |lo| <= ulp(hi)
// / 2, accurate to about 2^-100 relative: enough to tell on which side of
// a double the exact value lies. Written here, not taken from long double
// acos, which some libraries compute far less accurately than double
// (MinGW-w64's errs by several units of double near 1).
struct Exact {
    double hi;
    double lo;
};

inline Exact twoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

inline Exact twoProduct(double a, double b)
{
    // Dekker's product, without fused multiply-add.
    const double p = a * b;
    const double ca = 134217729.0 * a, cb = 134217729.0 * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline Exact add(Exact a, Exact b)
{
    const Exact s = twoSum(a.hi, b.hi);
    return twoSum(s.hi, s.lo + a.lo + b.lo);
}

inline Exact multiply(Exact a, Exact b)
{
    const Exact p = twoProduct(a.hi, b.hi);
    return twoSum(p.hi, p.lo + a.hi * b.lo + a.lo * b.hi);
}

inline Exact divide(Exact a, double d)
{
    const double q = a.hi / d;
    const Exact back = twoProduct(q, d);
    return twoSum(q, ((a.hi - back.hi) - back.lo + a.lo) / d);
}

// asin(y) for |y| <= 0.5 (y exact as hi + lo) by its series: term n + 1 is
// term n times y^2 (2n + 1)^2 / ((2n + 2)(2n + 3)).
inline Exact seriesAsin(Exact y)
{
    const Exact y2 = multiply(y, y);
    Exact term = y, sum = y;
    for (int n = 0; n < 200 && std::fabs(term.hi) > 0x1p-110 * std::fabs(sum.hi); ++n) {
        term = divide(multiply(multiply(term, y2), {static_cast<double>((2 * n + 1) * (2 * n + 1)), 0.0}),
                      static_cast<double>((2 * n + 2) * (2 * n + 3)));
        sum = add(sum, term);
    }
    return sum;
}

inline Exact exactAcos(double c)
{
    const Exact halfPi = {1.5707963267948966, 6.123233995736766e-17};
    if (c < -0.5) {
        const Exact a = exactAcos(-c);
        return add({2 * halfPi.hi, 2 * halfPi.lo}, {-a.hi, -a.lo});
    }
    if (c <= 0.5) {
        const Exact a = seriesAsin({c, 0.0});
        return add(halfPi, {-a.hi, -a.lo});
    }
    // acos(c) = 2 asin(sqrt((1 - c) / 2)); 1 - c and the halving are exact.
    const double z = (1.0 - c) / 2;
    const double root = std::sqrt(z);
    const Exact square = twoProduct(root, root);
    const Exact y = root == 0.0 ? Exact{0.0, 0.0} : twoSum(root, ((z - square.hi) - square.lo) / (2 * root));
    const Exact a = seriesAsin(y);
    return {2 * a.hi, 2 * a.lo};
}

// Whether the exact arc cosine of c lies above, or below, the double d.
inline bool exactAbove(double c, double d)
{
    const Exact a = exactAcos(c);
    return a.hi > d || (a.hi == d && a.lo > 0);
}

inline bool exactBelow(double c, double d)
{
    const Exact a = exactAcos(c);
    return a.hi < d || (a.hi == d && a.lo < 0);
}

// The other double around the exact arc cosine of c than the library's
// (the library's own where that is exact; NaN stays NaN).
inline double otherNeighbour(double c)
{
    const double r = std::acos(c);
    if (!(c >= -1.0 && c <= 1.0))
        return r;
    if (exactAbove(c, r))
        return std::nextafter(r, std::numeric_limits<double>::infinity());
    if (exactBelow(c, r))
        return std::nextafter(r, -std::numeric_limits<double>::infinity());
    return r;
}

inline std::uint64_t bitsOf(double c)
{
    std::uint64_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}

inline double library(double c) { return std::acos(c); }

// Every other double: the most crowded pattern.
inline double oddArguments(double c) { return bitsOf(c) & 1u ? otherNeighbour(c) : std::acos(c); }

// A scattered pattern: a hash of the argument's bits.
inline double hashedArguments(double c)
{
    std::uint64_t z = bitsOf(c) * 0x9e3779b97f4a7c15ull;
    z ^= z >> 29;
    return (z >> 7) & 1u ? otherNeighbour(c) : std::acos(c);
}

// Always the other neighbour.
inline double everyArgument(double c) { return otherNeighbour(c); }

struct Substitute {
    const char* name;
    double (*acos)(double);
};

const Substitute SUBSTITUTES[] = {
    {"library", library},
    {"oddArguments", oddArguments},
    {"hashedArguments", hashedArguments},
    {"everyArgument", everyArgument},
};

} // namespace acossub

#endif
