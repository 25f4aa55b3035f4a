// Arc cosines that a math library could ship: each has an error below one
// unit in the last place, but all except "library" return, on a pattern of
// arguments, the other of the two doubles around the exact arc cosine, so
// they increase here and there on [-1, 1]. The kernel with one of them
// substituted must decide every angle as the direct test with that same
// acos does. The exact side is told by long double acos; where long double
// is no wider than double, or its acos is not accurate next to 1 (MinGW-w64's
// is off by 5.6e-16 relatively at 1 - 20 2^-53), every substitute equals the
// library's acos.
#ifndef CONEFRONT_ACOS_SUBSTITUTES_H
#define CONEFRONT_ACOS_SUBSTITUTES_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace acossub {

// Whether long double acos tells the exact side of a double: it is wider
// than double and, next to 1, where acos is steepest, agrees with
// acos(1 - e) = sqrt(2e) (1 + e/12 + 3e^2/160 + ...) to 2^-60 relatively for
// e = k 2^-53 (the terms left out are below 2^-140 there). A plain function
// with volatile arguments: as a lambda, or with constant arguments, GCC
// works it out at compile time with an exact acos of its own.
inline bool measureExactSide()
{
    if (sizeof(long double) <= sizeof(double))
        return false;
    for (int k = 1; k <= 64; ++k) {
        const long double e = k * 0x1p-53L;
        const long double series = std::sqrt(2 * e) * (1 + e / 12 + 3 * e * e / 160);
        const volatile double c = 1.0 - k * 0x1p-53;
        const long double got = std::acos(static_cast<long double>(c));
        if (std::fabs(got - series) > series * 0x1p-60L)
            return false;
    }
    return true;
}

inline bool exactSideKnown()
{
    static const bool known = measureExactSide();
    return known;
}

// The other double around the exact arc cosine of c than the library's
// (the library's own where that is exact; NaN stays NaN).
inline double otherNeighbour(double c)
{
    const double r = std::acos(c);
    if (!exactSideKnown())
        return r;
    const long double exact = std::acos(static_cast<long double>(c));
    if (exact > r)
        return std::nextafter(r, std::numeric_limits<double>::infinity());
    if (exact < r)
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
