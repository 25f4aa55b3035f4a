// The lanes of one instruction set: the vector types, loads, stores and mask
// bits that the cone scan is written in. This header holds the only
// instruction-set conditionals of conepick. A translation unit includes it
// once, after the standard headers, and gets one of
//
//   AVX2      when it defines CONE_LANES_AVX2 on x86-64 with GCC or Clang:
//             4 doubles a vector, the unit's functions built for AVX2 (not
//             FMA: every product and sum is still rounded on its own), used
//             only where the CPU has it;
//   baseline  with GCC or Clang otherwise: 2 doubles a vector, SSE2 on
//             x86-64, NEON on arm64 ("vector");
//   portable  without GNU vector extensions, or when the build defines
//             CONEFRONT_PORTABLE_LANES: plain structs of 4, lane by lane.
//
// Every lane rounds exactly as the scalar operation does, so all three give
// the same bits. lanesUsable() says whether this CPU can run the unit's
// lanes; a unit that asked for AVX2 where it cannot be built gets the
// baseline lanes and reports itself unusable. The unit ends with
// CONE_LANES_END, which closes the AVX2 target region.
#ifndef CONEFRONT_CONE_LANES_H
#define CONEFRONT_CONE_LANES_H

#include <cstdint>

#if defined(__GNUC__) && !defined(CONEFRONT_PORTABLE_LANES)
#define CONE_LANES_VECTOR 1
#if defined(CONE_LANES_AVX2) && defined(__x86_64__)
#define CONE_LANES_X86_AVX2 1
#elif defined(__SSE2__)
#define CONE_LANES_X86_SSE2 1
#endif
#endif

// The target switch comes after the standard headers, so none of their
// inline code is built for AVX2, and needs no per-file compiler flags, so
// every build route (CMake, the in-host build, the Octave package) builds
// the unit alike.
#if defined(CONE_LANES_X86_AVX2) && defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#define CONE_LANES_END _Pragma("clang attribute pop")
#elif defined(CONE_LANES_X86_AVX2)
#pragma GCC push_options
#pragma GCC target("avx2")
#define CONE_LANES_END _Pragma("GCC pop_options")
#else
#define CONE_LANES_END
#endif

namespace {

#if defined(CONE_LANES_VECTOR)
// Vec: WIDTH doubles; Mask: a comparison's result, -1 in a lane where it
// holds. KeyVec holds floats in the same register width.
#if defined(CONE_LANES_X86_AVX2)
constexpr std::int32_t WIDTH = 4;
using Vec = double __attribute__((vector_size(32)));
#else
constexpr std::int32_t WIDTH = 2;
using Vec = double __attribute__((vector_size(16)));
#endif
using Mask = decltype(Vec{} > Vec{});
constexpr std::int32_t KEY_WIDTH = 2 * WIDTH;
using KeyVec = float __attribute__((vector_size(sizeof(Vec))));
using KeyMask = decltype(KeyVec{} > KeyVec{});

#if defined(CONE_LANES_X86_AVX2)
inline Vec splat(double x) { return Vec{x, x, x, x}; }
#else
inline Vec splat(double x) { return Vec{x, x}; }
#endif
inline Mask splatMask(std::int64_t x) { return Mask{} + x; }
inline KeyVec splatKey(float x) { return KeyVec{} + x; }
inline Vec load(const double* p)
{
    Vec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline KeyVec loadKeys(const float* p)
{
    KeyVec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline void store(double* p, Vec v) { __builtin_memcpy(p, &v, sizeof v); }

// Bit l set where lane l of the mask is set.
inline std::uint32_t maskBits(Mask m)
{
#if defined(CONE_LANES_X86_AVX2)
    return static_cast<std::uint32_t>(__builtin_ia32_movmskpd256(reinterpret_cast<Vec>(m)));
#elif defined(CONE_LANES_X86_SSE2)
    return static_cast<std::uint32_t>(__builtin_ia32_movmskpd(reinterpret_cast<Vec>(m)));
#else
    std::uint32_t bits = 0;
    for (std::int32_t l = 0; l < WIDTH; ++l)
        bits |= static_cast<std::uint32_t>(m[l] & 1) << l;
    return bits;
#endif
}

inline std::uint32_t keyMaskBits(KeyMask m)
{
#if defined(CONE_LANES_X86_AVX2)
    return static_cast<std::uint32_t>(__builtin_ia32_movmskps256(reinterpret_cast<KeyVec>(m)));
#elif defined(CONE_LANES_X86_SSE2)
    return static_cast<std::uint32_t>(__builtin_ia32_movmskps(reinterpret_cast<KeyVec>(m)));
#else
    std::uint32_t bits = 0;
    for (std::int32_t l = 0; l < KEY_WIDTH; ++l)
        bits |= static_cast<std::uint32_t>(m[l] & 1) << l;
    return bits;
#endif
}

// Index of the lowest set bit; bits is not 0.
inline std::int32_t lowestBit(std::uint32_t bits) { return __builtin_ctz(bits); }

#else
constexpr std::int32_t WIDTH = 4;
constexpr std::int32_t KEY_WIDTH = 4;
struct Vec {
    double v[4];
};
struct Mask {
    std::int64_t v[4];
};
struct KeyVec {
    float v[4];
};
struct KeyMask {
    std::int32_t v[4];
};

inline Vec splat(double x) { return {{x, x, x, x}}; }
inline Mask splatMask(std::int64_t x) { return {{x, x, x, x}}; }
inline KeyVec splatKey(float x) { return {{x, x, x, x}}; }
inline Vec load(const double* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline KeyVec loadKeys(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline void store(double* p, Vec v)
{
    for (int l = 0; l < 4; ++l)
        p[l] = v.v[l];
}

#define CONE_LANEWISE(R, T, op, expr)                                                                                  \
    inline R operator op(T a, T b)                                                                                     \
    {                                                                                                                  \
        R r;                                                                                                           \
        for (int l = 0; l < 4; ++l)                                                                                    \
            r.v[l] = expr;                                                                                             \
        return r;                                                                                                      \
    }
CONE_LANEWISE(Vec, Vec, +, a.v[l] + b.v[l])
CONE_LANEWISE(Vec, Vec, -, a.v[l] - b.v[l])
CONE_LANEWISE(Vec, Vec, *, a.v[l] * b.v[l])
CONE_LANEWISE(Vec, Vec, /, a.v[l] / b.v[l])
CONE_LANEWISE(Mask, Vec, >, a.v[l] > b.v[l] ? -1 : 0)
CONE_LANEWISE(Mask, Vec, >=, a.v[l] >= b.v[l] ? -1 : 0)
CONE_LANEWISE(Mask, Vec, <=, a.v[l] <= b.v[l] ? -1 : 0)
CONE_LANEWISE(Mask, Mask, &, a.v[l] & b.v[l])
CONE_LANEWISE(Mask, Mask, |, a.v[l] | b.v[l])
CONE_LANEWISE(KeyMask, KeyVec, >, a.v[l] > b.v[l] ? -1 : 0)
CONE_LANEWISE(KeyMask, KeyMask, |, a.v[l] | b.v[l])
#undef CONE_LANEWISE

inline std::uint32_t maskBits(Mask m)
{
    std::uint32_t bits = 0;
    for (int l = 0; l < 4; ++l)
        bits |= static_cast<std::uint32_t>(m.v[l] & 1) << l;
    return bits;
}

inline std::uint32_t keyMaskBits(KeyMask m)
{
    std::uint32_t bits = 0;
    for (int l = 0; l < 4; ++l)
        bits |= static_cast<std::uint32_t>(m.v[l] & 1) << l;
    return bits;
}

inline std::int32_t lowestBit(std::uint32_t bits)
{
    std::int32_t l = 0;
    while (!(bits & 1u)) {
        bits >>= 1;
        ++l;
    }
    return l;
}
#endif

// The lanes this unit was built with, as paths report them.
#if defined(CONE_LANES_X86_AVX2)
constexpr const char* LANES_BUILT = "avx2";
#elif defined(CONE_LANES_X86_SSE2)
constexpr const char* LANES_BUILT = "sse2";
#elif defined(CONE_LANES_VECTOR)
constexpr const char* LANES_BUILT = "vector";
#else
constexpr const char* LANES_BUILT = "portable";
#endif

// Whether this CPU can run the lanes of this unit.
inline bool lanesUsable()
{
#if defined(CONE_LANES_X86_AVX2)
    return __builtin_cpu_supports("avx2");
#elif defined(CONE_LANES_AVX2)
    return false; // asked for AVX2 where this build cannot make it
#else
    return true;
#endif
}

} // namespace

#endif
