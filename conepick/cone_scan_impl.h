// The cone scan, included once by each translation unit that builds it for
// one instruction set; that unit defines CONE_SCAN_NAME to the function name.
// Everything else here has internal linkage, so variants built with
// different instruction sets never stand in for one another at link time.
//
// Same results bit for bit as the straightforward scan: every value that
// decides anything is formed by the same operations in the same order, only
// once instead of again and again. Per call: nadir - ideal per objective.
// Per group of 64 directions: ||b||. Per tile of up to 128 columns (on the
// stack, up to 128 objectives): the normalised values, nn, sqrt(nn) and
// what contenders reads. Per direction and tile: u = b / ||b||. Per pick:
// its s - p*p, distance and keys.
// Every sum is one running total in increasing k, vectorised across the 16
// columns of a block, never split. For each direction a block then goes
// through cheaper tests first, each shown to refuse only what the exact
// test refuses. Once the direction has a pick, one test on the dot totals
// (a cone bound, float keys of the first rows, an estimate of s - p*p)
// shows for most blocks, before any division, that no column can replace
// the pick (see contenders). Before that, a cone bound skips the division
// when no column nears the cone. Only the rest divides, forms p, compares
// with the pick and scans in column order.
// More than 128 objectives take a one-column-at-a-time scan without acos.
#if !defined(CONE_SCAN_NAME)
#error "define CONE_SCAN_NAME before including cone_scan_impl.h"
#endif

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "cone_scan.h"

namespace {

// Vec: WIDTH doubles operated on lane by lane, each lane rounding exactly as
// the scalar operation does; Mask: the result of a comparison, -1 in a lane
// where it holds. With GCC and Clang these are vector-extension types (SSE2
// or NEON registers in the baseline, AVX2 registers in the AVX2 unit);
// elsewhere plain structs of four.
#if defined(__GNUC__)
// The widest vector the unit is built for: 32 bytes in the AVX2 unit (which
// defines CONE_SCAN_AVX2), else 16 (SSE2 on x86-64, NEON on arm64).
#if defined(CONE_SCAN_AVX2)
constexpr std::int32_t WIDTH = 4;
using Vec = double __attribute__((vector_size(32)));
inline Vec splat(double x) { return Vec{x, x, x, x}; }
#else
constexpr std::int32_t WIDTH = 2;
using Vec = double __attribute__((vector_size(16)));
inline Vec splat(double x) { return Vec{x, x}; }
#endif
using Mask = decltype(Vec{} > Vec{});  // 64-bit lanes, -1 where true
// Floats in the same register width, for the keys of the tiles.
constexpr std::int32_t KEY_WIDTH = 2 * WIDTH;
using KeyVec = float __attribute__((vector_size(sizeof(Vec))));
using KeyMask = decltype(KeyVec{} > KeyVec{});
inline KeyVec loadKeys(const float* p)
{
    KeyVec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline KeyVec splatKey(float x) { return KeyVec{} + x; }
inline Vec load(const double* p)
{
    Vec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline Mask splatMask(std::int64_t x) { return Mask{} + x; }
inline void store(double* p, Vec v) { __builtin_memcpy(p, &v, sizeof v); }
#else
constexpr std::int32_t WIDTH = 4;
struct Vec {
    double v[4];
    double operator[](int l) const { return v[l]; }
};
struct Mask {
    std::int64_t v[4];
    std::int64_t operator[](int l) const { return v[l]; }
};
inline Vec load(const double* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline Vec splat(double x) { return {{x, x, x, x}}; }
inline Mask splatMask(std::int64_t x) { return {{x, x, x, x}}; }
constexpr std::int32_t KEY_WIDTH = 4;
struct KeyVec {
    float v[4];
};
struct KeyMask {
    std::int32_t v[4];
    std::int32_t operator[](int l) const { return v[l]; }
};
inline KeyVec loadKeys(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline KeyVec splatKey(float x) { return {{x, x, x, x}}; }
inline void store(double* p, Vec v)
{
    for (int l = 0; l < 4; ++l)
        p[l] = v.v[l];
}
#define CONE_LANEWISE(R, T, op, expr)                                                                         \
    inline R operator op(T a, T b)                                                                            \
    {                                                                                                         \
        R r;                                                                                                  \
        for (int l = 0; l < 4; ++l)                                                                           \
            r.v[l] = expr;                                                                                    \
        return r;                                                                                             \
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
CONE_LANEWISE(Mask, Mask, ^, a.v[l] ^ b.v[l])
CONE_LANEWISE(Mask, Mask, -, a.v[l] - b.v[l])
CONE_LANEWISE(Mask, Mask, ==, a.v[l] == b.v[l] ? -1 : 0)
CONE_LANEWISE(Mask, Mask, >, a.v[l] > b.v[l] ? -1 : 0)
CONE_LANEWISE(KeyMask, KeyVec, >, a.v[l] > b.v[l] ? -1 : 0)
CONE_LANEWISE(KeyMask, KeyMask, |, a.v[l] | b.v[l])
#undef CONE_LANEWISE
#endif

// Columns of a block, the unit of vector work: VECTORS vectors of WIDTH.
constexpr std::int32_t LANES = 16;  // at most 32: lane sets are 32-bit masks
constexpr std::int32_t VECTORS = LANES / WIDTH;
constexpr std::uint32_t ALL_LANES = LANES == 32 ? ~0u : (1u << LANES) - 1;
// Doubles in each per-tile buffer; with LANES this bounds the rows a tile holds.
constexpr std::int32_t TILE_VALUES = 2048;
constexpr std::int32_t MAX_TILE_ROWS = TILE_VALUES / LANES;
constexpr std::int32_t MAX_TILE_COLUMNS = 128;
// Directions scanned together over one tile: the tile's normalised values
// are formed once per group.
constexpr std::int32_t GROUP = 64;
// Rows of a tile kept as float keys (see contenders).
constexpr std::int32_t KEY_ROWS = 8;
constexpr std::int32_t KEY_VECTORS = LANES / KEY_WIDTH;

// Bit l set where lane l of the block's masks is set.
std::uint32_t laneBits(const Mask* m)
{
    std::uint32_t bits = 0;
#if defined(__GNUC__) && defined(CONE_SCAN_AVX2)
    for (std::int32_t v = 0; v < VECTORS; ++v)
        bits |= static_cast<std::uint32_t>(__builtin_ia32_movmskpd256(reinterpret_cast<Vec>(m[v])))
                << (v * WIDTH);
#elif defined(__GNUC__) && defined(__SSE2__)
    for (std::int32_t v = 0; v < VECTORS; ++v)
        bits |= static_cast<std::uint32_t>(__builtin_ia32_movmskpd(reinterpret_cast<Vec>(m[v]))) << (v * WIDTH);
#else
    for (std::int32_t v = 0; v < VECTORS; ++v)
        for (std::int32_t l = 0; l < WIDTH; ++l)
            bits |= static_cast<std::uint32_t>(m[v][l] & 1) << (v * WIDTH + l);
#endif
    return bits;
}

// Bit l set where lane l of the block's key masks is set.
std::uint32_t keyLaneBits(const KeyMask* m)
{
    std::uint32_t bits = 0;
#if defined(__GNUC__) && defined(CONE_SCAN_AVX2)
    for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
        bits |= static_cast<std::uint32_t>(__builtin_ia32_movmskps256(reinterpret_cast<KeyVec>(m[v])))
                << (v * KEY_WIDTH);
#elif defined(__GNUC__) && defined(__SSE2__)
    for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
        bits |= static_cast<std::uint32_t>(__builtin_ia32_movmskps(reinterpret_cast<KeyVec>(m[v])))
                << (v * KEY_WIDTH);
#else
    for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
        for (std::int32_t l = 0; l < KEY_WIDTH; ++l)
            bits |= static_cast<std::uint32_t>(m[v][l] & 1) << (v * KEY_WIDTH + l);
#endif
    return bits;
}

// The lanes after lane l.
std::uint32_t lanesAfter(std::int32_t l)
{
    return l + 1 < 32 ? ~0u << (l + 1) : 0u;
}

std::int32_t lowestBit(std::uint32_t bits)
{
#if defined(__GNUC__)
    return __builtin_ctz(bits);
#else
    std::int32_t l = 0;
    while (!(bits & 1u)) {
        bits >>= 1;
        ++l;
    }
    return l;
#endif
}

// The current pick of one direction, with what its tie-breaks need.
struct Pick {
    std::int32_t column;   // NO_COLUMN or a column index
    const double* values;  // its raw objective values
    double q;              // s - p*p of the pick
    double distance;       // sqrt(q)
    float key[KEY_ROWS];   // its first values as keys (see Tile::key)
};

Pick pickOf(std::int32_t M, std::int32_t column, const double* values, double q, double distance)
{
    Pick pick{column, values, q, distance, {}};
    for (std::int32_t k = 0; k < KEY_ROWS && k < M; ++k)
        pick.key[k] = static_cast<float>(values[k]);
    return pick;
}

// One tile: columns j0 .. j0 + width - 1, stored row by row (element (k, l)
// at k * stride + l), padded with zeros up to a whole number of blocks. A
// padded lane has nn 0, so its cosine is 0/0 and it is never a candidate.
struct Tile {
    std::int32_t j0;
    std::int32_t width;
    std::int32_t blocks;
    std::int32_t stride;
    alignas(32) double normalised[TILE_VALUES];
    alignas(32) double raw[TILE_VALUES];
    alignas(32) double nn[MAX_TILE_COLUMNS];
    alignas(32) double rootNn[MAX_TILE_COLUMNS];
    alignas(32) double nnLess[MAX_TILE_COLUMNS];  // fl(nn (1 - 2^-24))
    // The first KEY_ROWS rows of raw rounded to float, laid out like raw.
    // Rounding does not decrease, so x < y gives key(x) <= key(y).
    alignas(32) float key[KEY_ROWS * MAX_TILE_COLUMNS];
    // Per block, bit l set where lane l has nn in [2^-200, 2^200].
    std::uint32_t steady[MAX_TILE_COLUMNS / LANES];
};

void loadTile(Tile& tile, std::int32_t M, ColumnMatrix objectives, const double* ideal, const double* span)
{
    const std::int32_t stride = tile.stride;
    const std::int32_t padded = tile.blocks * LANES;
    for (std::int32_t l = 0; l < padded; ++l)
        tile.nn[l] = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        double* n = tile.normalised + static_cast<std::ptrdiff_t>(k) * stride;
        double* x = tile.raw + static_cast<std::ptrdiff_t>(k) * stride;
        const double low = ideal[k];
        const double width = span[k];
        for (std::int32_t l = 0; l < tile.width; ++l) {
            const double value = columnOf(objectives, M, tile.j0 + l)[k];
            x[l] = value;
            n[l] = (value - low) / width;
        }
        for (std::int32_t l = tile.width; l < padded; ++l) {
            x[l] = 0.0;
            n[l] = 0.0;
        }
        for (std::int32_t l = 0; l < padded; ++l)
            tile.nn[l] += n[l] * n[l];
    }
    for (std::int32_t l = 0; l < padded; ++l)
        tile.rootNn[l] = std::sqrt(tile.nn[l]);
    for (std::int32_t l = 0; l < padded; ++l)
        tile.nnLess[l] = tile.nn[l] - tile.nn[l] * 0x1p-24;
    for (std::int32_t k = 0; k < KEY_ROWS && k < M; ++k)
        for (std::int32_t l = 0; l < padded; ++l)
            tile.key[k * stride + l] = static_cast<float>(tile.raw[k * stride + l]);
    for (std::int32_t block = 0; block < tile.blocks; ++block) {
        std::uint32_t bits = 0;
        for (std::int32_t l = 0; l < LANES; ++l) {
            const double nn = tile.nn[block * LANES + l];
            bits |= static_cast<std::uint32_t>(nn >= 0x1p-200 && nn <= 0x1p200) << l;
        }
        tile.steady[block] = bits;
    }
}

// Running totals over k of w_k * n_k for the LANES columns of a block: one
// total per column, starting at +0 and adding in increasing k.
void blockDot(std::int32_t M, const double* w, const double* n, std::int32_t stride, Vec* sum)
{
    Vec acc[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v)
        acc[v] = splat(0.0);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 4
#endif
    for (std::int32_t k = 0; k < M; ++k) {
        const Vec wk = splat(w[k]);
        const double* row = n + static_cast<std::ptrdiff_t>(k) * stride;
        for (std::int32_t v = 0; v < VECTORS; ++v)
            acc[v] = acc[v] + wk * load(row + v * WIDTH);
    }
    for (std::int32_t v = 0; v < VECTORS; ++v)
        sum[v] = acc[v];
}

// The lanes of a block that could replace `pick`, as bits: candidates that
// are strictly better in every objective (also returned as `better`), and
// candidates strictly better in some objective whose s - p*p lies in
// [0, pick.q). sqrt does not decrease, so a candidate nearer than the pick
// has the smaller q; the converse needs the roots, which the caller compares
// for these lanes only.
std::uint32_t challengers(std::int32_t M, const Pick& pick, const double* raw, std::int32_t stride,
                          std::uint32_t candidates, const Vec* q, std::uint32_t& better)
{
    // Better in every row, and in some row, as lane masks: the count of rows
    // in which the pick is greater equals M, or exceeds 0.
    Mask everywhere[VECTORS], somewhere[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        everywhere[v] = splatMask(-1);
        somewhere[v] = splatMask(0);
    }
    for (std::int32_t k = 0; k < M; ++k) {
        const Vec pk = splat(pick.values[k]);
        const double* row = raw + static_cast<std::ptrdiff_t>(k) * stride;
        for (std::int32_t v = 0; v < VECTORS; ++v) {
            const Mask worse = pk > load(row + v * WIDTH);
            everywhere[v] = everywhere[v] & worse;
            somewhere[v] = somewhere[v] | worse;
        }
    }
    const Vec zero = splat(0.0), pickQ = splat(pick.q);
    Mask nearer[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v)
        nearer[v] = somewhere[v] & (q[v] >= zero) & (pickQ > q[v]);
    better = laneBits(everywhere) & candidates;
    return better | (laneBits(nearer) & candidates);
}

// A cheap necessary condition for the angle test, to skip the division in
// blocks where no column comes near the cone. With t the threshold,
// 2^-500 <= t <= 1, r = sqrt(nn) * ||b|| in [2^-500, 2^500] and
// lower = fl(t - t 2^-40): fl(dot / r) >= t needs dot / r >= t (1 - 2^-52),
// and fl(lower * r) lies below t (1 - 2^-52) r, since lower and the product
// each round by at most 2^-53 relative and stay normal and finite. So
// dot < fl(lower * r) refuses the column. Lanes with r out of that range, or
// NaN, are never refused here.
struct Prefilter {
    bool on;  // only worth it where the cone is narrower than a half-space
    double lower;
};

Prefilter prefilter(double threshold)
{
    if (!(threshold >= 0x1p-500))
        return {false, 0.0};
    return {true, threshold - threshold * 0x1p-40};
}

// The lanes of a block that might be candidates and replace the pick, as
// bits, for a direction with ||b|| in [2^-200, 2^200] whose pick is set;
// every other lane provably cannot. Lanes that are not steady (nn outside
// [2^-200, 2^200]) are always returned; for a steady lane every value below
// is normal and finite, so each operation rounds by at most 2^-53 relative.
//
// Cone: with the threshold t >= 2^-500 and lowerB = fl(lower * ||b||),
// where lower = fl(t - t 2^-40) (see Prefilter), fl(dot / r) >= t with
// r = fl(sqrt(nn) * ||b||) needs dot >= t (1 - 2^-53)^2 sqrt(nn) ||b||,
// while fl(lowerB * sqrt(nn)) <= t (1 - 2^-40) (1 + 2^-53)^3 sqrt(nn) ||b||
// is smaller: dot < fl(lowerB * sqrt(nn)) refuses the lane. Without the
// prefilter lowerB is -inf and refuses nothing.
//
// Better everywhere: strictly better in the first rows gives keys no greater
// than the pick's, so a lane with a greater key in one of them (ordered: a
// NaN key refuses nothing) is not better in every objective.
//
// Nearer: in exact arithmetic s - p*p = nn - dot^2 / ||b||^2. For up to 128
// objectives both the formed q and nn - d, with
// d = fl(fl(dot * dot) * fl(1 / ||b||^2)), lie within about 6 M 2^-53 nn
// <= 2^-43 nn of it (underflowing terms add far less). With
// nnLess = fl(nn (1 - 2^-24)), the test fl(nnLess - pick.q) > d gives
// nnLess - pick.q > d (1 - 2^-53), so nn - d exceeds pick.q by nearly
// nn 2^-24, and the formed q is not below pick.q: the lane is not nearer
// (sqrt does not decrease).
std::uint32_t contenders(std::int32_t M, const Pick& pick, const Tile& tile, std::int32_t block, const Vec* dot,
                         double inverseBB, double lowerB)
{
    const std::int32_t base = block * LANES;
    const Vec scale = splat(inverseBB), pickQ = splat(pick.q), low = splat(lowerB);
    Mask settled[VECTORS], refused[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        settled[v] = load(tile.nnLess + base + v * WIDTH) - pickQ > dot[v] * dot[v] * scale;
        refused[v] = low * load(tile.rootNn + base + v * WIDTH) > dot[v];
    }
    const std::int32_t rows = M < KEY_ROWS ? M : KEY_ROWS;
    KeyMask worse[KEY_VECTORS];
    for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
        worse[v] = loadKeys(tile.key + base + v * KEY_WIDTH) > splatKey(pick.key[0]);
    for (std::int32_t k = 1; k < rows; ++k) {
        const KeyVec pk = splatKey(pick.key[k]);
        for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
            worse[v] = worse[v] | (loadKeys(tile.key + k * tile.stride + base + v * KEY_WIDTH) > pk);
    }
    const std::uint32_t kept = ~laneBits(refused) & ~(keyLaneBits(worse) & laneBits(settled));
    return (~tile.steady[block] | kept) & ALL_LANES;
}

// Scans the columns of one block for one direction, updating its pick in
// column order exactly as the one-column-at-a-time scan does.
void scanBlock(std::int32_t M, ColumnMatrix objectives, const Tile& tile, std::int32_t block, const double* b,
               double normB, double inverseBB, double lowerB, double* u, bool& uReady, double threshold,
               Prefilter filter, bool rangeOk, Pick& pick)
{
    const std::int32_t base = block * LANES;
    const double* n = tile.normalised + base;
    Vec dot[VECTORS];
    blockDot(M, b, n, tile.stride, dot);
    // Once there is a pick, most blocks are settled on one branch without
    // the division.
    const bool quick = rangeOk && pick.column != NO_COLUMN;
    std::uint32_t contending = ALL_LANES;
    if (quick) {
        contending = contenders(M, pick, tile, block, dot, inverseBB, lowerB);
        if (contending == 0)
            return;
    }
    const Vec length = splat(normB);
    Vec r[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v)
        r[v] = load(tile.rootNn + base + v * WIDTH) * length;  // the product of the two roots
    if (!quick && filter.on) {
        // A block whose every lane the cheap bound refuses has no candidate.
        const Vec lower = splat(filter.lower), small = splat(0x1p-500), large = splat(0x1p500);
        Mask refused[VECTORS];
        for (std::int32_t v = 0; v < VECTORS; ++v)
            refused[v] = (r[v] >= small) & (r[v] <= large) & (lower * r[v] > dot[v]);
        if (laneBits(refused) == ALL_LANES)
            return;
    }
    const Vec low = splat(threshold), one = splat(1.0);
    Mask candidate[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        // One division; the same test as conescan::accepts, lane by lane.
        const Vec cosine = dot[v] / r[v];
        candidate[v] = (cosine >= low) & (cosine <= one);
    }
    const std::uint32_t candidates = laneBits(candidate);
    if ((candidates & contending) == 0)
        return;

    if (!uReady) {
        // u_k = b_k / ||b||, by division, as the distance defines it.
        for (std::int32_t k = 0; k < M; ++k)
            u[k] = b[k] / normB;
        uReady = true;
    }
    const std::int32_t j0 = tile.j0 + base;
    // The distance's s is the column's nn; p is a running total like dot.
    Vec p[VECTORS];
    blockDot(M, u, n, tile.stride, p);
    Vec q[VECTORS];
    alignas(32) double qLane[LANES];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        q[v] = load(tile.nn + base + v * WIDTH) - p[v] * p[v];
        store(qLane + v * WIDTH, q[v]);
    }

    auto take = [&](std::int32_t l, double distance) {
        pick = pickOf(M, j0 + l, columnOf(objectives, M, j0 + l), qLane[l], distance);
    };
    // Bits of the lanes still to be scanned, in column order.
    std::uint32_t remaining = ~0u;
    if (pick.column == NO_COLUMN) {
        const std::int32_t l = lowestBit(candidates);
        take(l, std::sqrt(qLane[l]));
        remaining = lanesAfter(l);
    }
    while (candidates & remaining) {
        std::uint32_t better = 0;
        std::uint32_t open = challengers(M, pick, tile.raw + base, tile.stride, candidates & remaining, q, better);
        bool replaced = false;
        while (open != 0 && !replaced) {
            const std::int32_t l = lowestBit(open);
            open &= open - 1;
            const double distance = std::sqrt(qLane[l]);
            // Better in every objective, or nearer; a tie or a NaN keeps the pick.
            if ((better >> l & 1u) || pick.distance > distance) {
                take(l, distance);
                remaining = lanesAfter(l);
                replaced = true;
            }
        }
        if (!replaced)
            break;
    }
}

// Distance of column y to the line of direction b, from raw values.
double distanceToLine(std::int32_t M, const double* y, const double* b, double normB, const double* ideal,
                      const double* nadir)
{
    double s = 0.0;
    double p = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double n = (y[k] - ideal[k]) / (nadir[k] - ideal[k]);
        const double u = b[k] / normB;
        s += n * n;
        p += u * n;
    }
    return std::sqrt(s - p * p);
}

// The scan one column at a time, for more objectives than a tile holds.
// Without acos and with ||b|| and the pick's distance hoisted.
void scanColumns(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                 ColumnMatrix directions, const double* ideal, const double* nadir, double threshold)
{
    for (std::int32_t i = 0; i < N; ++i) {
        const double* b = columnOf(directions, M, i);
        double bb = 0.0;
        for (std::int32_t k = 0; k < M; ++k)
            bb += b[k] * b[k];
        const double normB = std::sqrt(bb);
        std::int32_t pick = NO_COLUMN;
        double pickDistance = 0.0;
        bool pickDistanceKnown = false;
        for (std::int32_t j = 0; j < N && normB > 0.0; ++j) {
            const double* x = columnOf(objectives, M, j);
            double dot = 0.0;
            double nn = 0.0;
            for (std::int32_t k = 0; k < M; ++k) {
                const double n = (x[k] - ideal[k]) / (nadir[k] - ideal[k]);
                dot += b[k] * n;
                nn += n * n;
            }
            if (!conescan::accepts(dot / (std::sqrt(nn) * normB), threshold))
                continue;
            if (pick == NO_COLUMN) {
                pick = j;
                pickDistanceKnown = false;
                continue;
            }
            const double* current = columnOf(objectives, M, pick);
            std::int32_t worse = 0;
            for (std::int32_t k = 0; k < M; ++k)
                worse += current[k] > x[k];
            if (worse == M) {
                pick = j;
                pickDistanceKnown = false;
            } else if (worse > 0) {
                const double distance = distanceToLine(M, x, b, normB, ideal, nadir);
                if (!pickDistanceKnown) {
                    pickDistance = distanceToLine(M, current, b, normB, ideal, nadir);
                    pickDistanceKnown = true;
                }
                if (pickDistance > distance) {
                    pick = j;
                    pickDistance = distance;
                }
            }
        }
        picks[i] = pick == NO_COLUMN ? NO_COLUMN : pick + 1;
    }
}

} // namespace

void conescan::CONE_SCAN_NAME(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                              ColumnMatrix directions, const double* ideal, const double* nadir,
                              double threshold)
{
    if (M > MAX_TILE_ROWS) {
        scanColumns(M, N, picks, objectives, directions, ideal, nadir, threshold);
        return;
    }
    double span[MAX_TILE_ROWS];
    for (std::int32_t k = 0; k < M; ++k)
        span[k] = nadir[k] - ideal[k];
    std::int32_t tileColumns = TILE_VALUES / M / LANES * LANES;
    if (tileColumns > MAX_TILE_COLUMNS)
        tileColumns = MAX_TILE_COLUMNS;

    Tile tile;
    tile.stride = tileColumns;
    const Prefilter filter = prefilter(threshold);
    Pick group[GROUP];
    double normB[GROUP];
    double u[MAX_TILE_ROWS];
    for (std::int32_t i0 = 0; i0 < N; i0 += GROUP) {
        const std::int32_t directionCount = N - i0 < GROUP ? N - i0 : GROUP;
        for (std::int32_t g = 0; g < directionCount; ++g) {
            const double* b = columnOf(directions, M, i0 + g);
            double bb = 0.0;
            for (std::int32_t k = 0; k < M; ++k)
                bb += b[k] * b[k];
            normB[g] = std::sqrt(bb);
            group[g] = {NO_COLUMN, nullptr, 0.0, 0.0, {}};
        }
        for (std::int32_t j0 = 0; j0 < N; j0 += tileColumns) {
            tile.j0 = j0;
            tile.width = N - j0 < tileColumns ? N - j0 : tileColumns;
            tile.blocks = (tile.width + LANES - 1) / LANES;
            loadTile(tile, M, objectives, ideal, span);
            for (std::int32_t g = 0; g < directionCount; ++g) {
                // A direction of length 0 (or NaN) makes every cosine NaN or
                // infinite: it has no candidate.
                if (!(normB[g] > 0.0))
                    continue;
                const double* b = columnOf(directions, M, i0 + g);
                bool uReady = false;
                const bool rangeOk = normB[g] >= 0x1p-200 && normB[g] <= 0x1p200;
                const double inverseBB = 1.0 / (normB[g] * normB[g]);
                const double lowerB = filter.on ? filter.lower * normB[g] : -INFINITY;
                for (std::int32_t block = 0; block < tile.blocks; ++block)
                    scanBlock(M, objectives, tile, block, b, normB[g], inverseBB, lowerB, u, uReady, threshold, filter,
                              rangeOk, group[g]);
            }
        }
        for (std::int32_t g = 0; g < directionCount; ++g)
            picks[i0 + g] = group[g].column == NO_COLUMN ? NO_COLUMN : group[g].column + 1;
    }
}
