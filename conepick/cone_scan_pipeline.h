// The tiled cone scan, written in the lanes of cone_lanes.h. Included once
// by each unit that builds it for one instruction set (cone_scan_baseline.cpp,
// cone_scan_avx2.cpp), which names the result scanTiles in its Path.
// Everything here has internal linkage, so builds for different instruction
// sets never stand in for one another at link time.
//
// Same results bit for bit as the straightforward scan: every value that
// decides anything is formed by the same operations in the same order, only
// once instead of again and again. Per call: nadir - ideal per objective.
// Per group of 64 directions: ||b||. Per tile of up to 128 columns (on the
// stack, up to 128 objectives): the normalised values, nn, sqrt(nn), and
// what undecidedLanes reads. Per direction and tile: u = b / ||b||. Per
// pick: its s - p*p, distance and keys. Every sum is one running total in
// increasing k, vectorised across the 16 columns of a block, never split.
//
// For each direction a block goes through cheaper tests first, each proved
// below to rule out only lanes that the exact rules rule out:
//   1. its dot totals (one running total per lane, as the cosine needs);
//   2. with a pick and both norms in range: undecidedLanes (cone bound,
//      float keys of rows 0 to 7, the nearer test), all before any
//      division; a block with no undecided lane is done;
//   3. without a pick: the cone bound of Prefilter; a block that it refuses
//      whole is done;
//   4. the division and the angle test: the candidates, with acos called
//      for the lanes whose cosine lies in the band;
//   5. for candidates that are undecided: p, s - p*p, then the lanes in
//      column order against the pick (challengers, then the roots).
// More than 128 objectives take scanColumns (cone_scan_columns.cpp).
#ifndef CONEFRONT_CONE_SCAN_PIPELINE_H
#define CONEFRONT_CONE_SCAN_PIPELINE_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "cone_exact.h"
#include "cone_scan.h"

// Last: in an AVX2 unit it opens the AVX2 target region.
#include "cone_lanes.h"

namespace {

// Columns of a block, the unit of vector work: VECTORS vectors of WIDTH.
constexpr std::int32_t LANES = 16; // at most 32: lane sets are 32-bit masks
constexpr std::int32_t VECTORS = LANES / WIDTH;
constexpr std::uint32_t ALL_LANES = LANES == 32 ? ~0u : (1u << LANES) - 1;
// Doubles in each per-tile buffer; with LANES this bounds the rows a tile holds.
constexpr std::int32_t TILE_VALUES = 2048;
constexpr std::int32_t MAX_TILE_ROWS = TILE_VALUES / LANES;
constexpr std::int32_t MAX_TILE_COLUMNS = 128;
// Directions scanned together over one tile: the tile's normalised values
// are formed once per group.
constexpr std::int32_t GROUP = 64;
// Rows 0 to KEY_ROWS - 1 of a tile are also kept as float keys.
constexpr std::int32_t KEY_ROWS = 8;
constexpr std::int32_t KEY_VECTORS = LANES / KEY_WIDTH;
// The range guards (see undecidedLanes and Prefilter).
constexpr double NORM_LOW = 0x1p-200, NORM_HIGH = 0x1p200;
constexpr double ROOTS_LOW = 0x1p-500, ROOTS_HIGH = 0x1p500;

// Bit l set where lane l of the block's masks is set.
std::uint32_t laneBits(const Mask* m)
{
    std::uint32_t bits = 0;
    for (std::int32_t v = 0; v < VECTORS; ++v)
        bits |= maskBits(m[v]) << (v * WIDTH);
    return bits;
}

std::uint32_t keyLaneBits(const KeyMask* m)
{
    std::uint32_t bits = 0;
    for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
        bits |= keyMaskBits(m[v]) << (v * KEY_WIDTH);
    return bits;
}

// The lanes after lane l.
std::uint32_t lanesAfter(std::int32_t l) { return l + 1 < 32 ? ~0u << (l + 1) : 0u; }

// The current pick of one direction, with what its tie-breaks need.
struct Pick {
    std::int32_t column;  // NO_COLUMN or a column index
    const double* values; // its raw objective values
    double q;             // s - p*p of the pick
    double distance;      // sqrt(q)
    float key[KEY_ROWS];  // rows 0 to KEY_ROWS - 1 as keys (see Tile::key)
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
    alignas(32) double nnLess[MAX_TILE_COLUMNS]; // fl(nn - fl(nn 2^-24))
    // Rows 0 to KEY_ROWS - 1 of raw rounded to float, laid out like raw.
    alignas(32) float key[KEY_ROWS * MAX_TILE_COLUMNS];
    // Per block, bit l set where lane l has nn in [NORM_LOW, NORM_HIGH].
    std::uint32_t nnInRange[MAX_TILE_COLUMNS / LANES];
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
            bits |= static_cast<std::uint32_t>(nn >= NORM_LOW && nn <= NORM_HIGH) << l;
        }
        tile.nnInRange[block] = bits;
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
// [0, pick.q). sqrt does not decrease, so pick.q <= q gives
// pick.distance <= distance: such a lane is not nearer. The converse needs
// the roots, which the caller compares for the lanes returned.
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

// The cone bound before a pick: a cheap necessary condition for the angle
// test, to skip the division in blocks where no column comes near the cone.
// With u = 2^-53 (the unit roundoff), t = angle.low the threshold and
// r = fl(sqrt(nn) * ||b||) the divisor of the cosine:
//   1. The bound is on when 2^-500 <= t; then t <= 1 as well.
//   2. lower = fl(t - t 2^-40): t 2^-40 >= 2^-540 is exact, the difference
//      rounds once, so lower <= t (1 - 2^-40)(1 + u).
//   3. A lane is tested only when 2^-500 <= r <= 2^500.
//   4. A candidate has c = fl(dot / r) >= t >= 2^-500, a normal number, so
//      dot / r >= c / (1 + u) >= t (1 - u), and dot >= t (1 - u) r.
//   5. lower r lies in [2^-1001, 2^500] (steps 2, 3), normal and finite, so
//      fl(lower * r) <= lower r (1 + u) <= t r (1 - 2^-40)(1 + u)^2,
//      which is below t (1 - u) r.
//   6. So dot < fl(lower * r) holds for no candidate: it refuses the lane.
//      Lanes with r out of range, or NaN, are never refused here.
struct Prefilter {
    bool on;
    double lower;
};

Prefilter prefilter(double threshold)
{
    if (!(threshold >= ROOTS_LOW))
        return {false, 0.0};
    return {true, threshold - threshold * 0x1p-40};
}

// The state of one direction while the tiles pass: what its blocks need.
struct Direction {
    const double* b;
    double normB;     // ||b||
    double inverseBB; // fl(1 / fl(||b|| ||b||))
    double lowerB;    // fl(Prefilter::lower * ||b||), or -inf without the bound
    bool normInRange; // ||b|| in [NORM_LOW, NORM_HIGH]
    bool uReady;      // u holds b / ||b|| for this tile's blocks
    double* u;
    Pick pick;
};

// The lanes of a block that might be candidates and replace the pick, as
// bits, for a direction with ||b|| in [2^-200, 2^200] whose pick is set;
// every other lane provably cannot. Lanes with nn outside [2^-200, 2^200]
// are always returned. For the others, with u = 2^-53 and rho = sqrt(nn) as
// formed, every value below is normal (or an underflowing term, noted) and
// finite, and each operation rounds by at most u relative.
//
// Cone bound, for t = angle.low >= 2^-500 (Prefilter, steps 1, 2):
//   1. rho lies in [2^-100, 2^100], so r = fl(rho ||b||) in [2^-301, 2^301],
//      and a candidate has dot >= t (1 - u) r >= t (1 - u)^2 rho ||b||
//      (Prefilter, step 4).
//   2. lowerB = fl(lower ||b||) <= t (1 - 2^-40)(1 + u)^2 ||b||, and
//      fl(lowerB * rho) <= t (1 - 2^-40)(1 + u)^3 rho ||b||, below step 1's
//      bound: dot < fl(lowerB * rho) refuses the lane. Without the bound
//      lowerB is -inf and refuses nothing.
//
// Float keys: a float key is the value rounded to float, to nearest, which
// does not decrease: x < y gives key(x) <= key(y), infinities included.
//   3. Better everywhere needs pick_k > x_k in every row k, so
//      key(pick_k) >= key(x_k) in rows 0 to 7; a lane with
//      key(x_k) > key(pick_k) in one of them is not better everywhere. A NaN
//      key compares false and rules out nothing.
//
// Nearer, for M <= 128: let S = sum of b_k n_k in exact arithmetic on the
// formed n_k, E = nn - S^2 / ||b||^2 on the formed nn and ||b||, and
// d = fl(fl(dot * dot) * inverseBB). Each product that underflows adds at
// most 2^-1075 absolute, M of them far below u nn since nn >= 2^-200.
//   4. p sums M products of u_k = fl(b_k / ||b||) and n_k in M - 1
//      roundings: |p - S / ||b||| <= (M + 1) u sqrt(nn) by Cauchy-Schwarz,
//      so the formed q = fl(nn - fl(p * p)) has |q - E| <= (2 M + 5) u nn.
//   5. dot has |dot - S| <= M u ||b|| sqrt(nn), and d four more roundings
//      (the square, ||b||^2, its inverse, the product):
//      |d - S^2 / ||b||^2| <= (2 M + 5) u nn.
//   6. With M <= 128 both errors are at most 261 u nn < 2^-44 nn.
//   7. nnLess = fl(nn - nn 2^-24) <= nn (1 - 2^-24)(1 + u).
//   8. The test fl(nnLess - pick.q) > d, with d >= 0, gives
//      nnLess - pick.q > d (1 - u), so
//      nn - d > pick.q + nn (2^-24 - 2 u) - d u >= pick.q + nn 2^-25.
//   9. Then q >= E - 2^-44 nn >= nn - d - 2^-43 nn > pick.q (steps 4 to 8):
//      q is not below pick.q, so the lane is not nearer (challengers).
//  10. A lane is settled when steps 3 and 9 both rule it out.
std::uint32_t undecidedLanes(std::int32_t M, const Direction& d, const Tile& tile, std::int32_t block, const Vec* dot)
{
    const std::int32_t base = block * LANES;
    const Vec scale = splat(d.inverseBB), pickQ = splat(d.pick.q), low = splat(d.lowerB);
    Mask settled[VECTORS], refused[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        settled[v] = load(tile.nnLess + base + v * WIDTH) - pickQ > dot[v] * dot[v] * scale;
        refused[v] = low * load(tile.rootNn + base + v * WIDTH) > dot[v];
    }
    const std::int32_t rows = M < KEY_ROWS ? M : KEY_ROWS;
    KeyMask worse[KEY_VECTORS];
    for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
        worse[v] = loadKeys(tile.key + base + v * KEY_WIDTH) > splatKey(d.pick.key[0]);
    for (std::int32_t k = 1; k < rows; ++k) {
        const KeyVec pk = splatKey(d.pick.key[k]);
        for (std::int32_t v = 0; v < KEY_VECTORS; ++v)
            worse[v] = worse[v] | (loadKeys(tile.key + k * tile.stride + base + v * KEY_WIDTH) > pk);
    }
    const std::uint32_t kept = ~laneBits(refused) & ~(keyLaneBits(worse) & laneBits(settled));
    return (~tile.nnInRange[block] | kept) & ALL_LANES;
}

// Scans the columns of one block for one direction, updating its pick in
// column order exactly as the one-column-at-a-time scan does.
void scanBlock(const conescan::Call& call, const Tile& tile, std::int32_t block, Prefilter filter, Direction& d)
{
    const std::int32_t M = call.M;
    const std::int32_t base = block * LANES;
    const double* n = tile.normalised + base;
    Vec dot[VECTORS];
    blockDot(M, d.b, n, tile.stride, dot);
    // Once there is a pick, most blocks are settled on one branch without
    // the division.
    const bool quick = d.normInRange && d.pick.column != NO_COLUMN;
    std::uint32_t undecided = ALL_LANES;
    if (quick) {
        undecided = undecidedLanes(M, d, tile, block, dot);
        if (undecided == 0)
            return;
    }
    const Vec length = splat(d.normB);
    Vec r[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v)
        r[v] = load(tile.rootNn + base + v * WIDTH) * length; // the product of the two roots
    if (!quick && filter.on) {
        // A block whose every lane the cone bound refuses has no candidate.
        const Vec lower = splat(filter.lower), small = splat(ROOTS_LOW), large = splat(ROOTS_HIGH);
        Mask refused[VECTORS];
        for (std::int32_t v = 0; v < VECTORS; ++v)
            refused[v] = (r[v] >= small) & (r[v] <= large) & (lower * r[v] > dot[v]);
        if (laneBits(refused) == ALL_LANES)
            return;
    }
    const Vec low = splat(call.angle.low), high = splat(call.angle.high), one = splat(1.0);
    Vec cosine[VECTORS];
    Mask candidate[VECTORS], inBand[VECTORS];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        // One division; the same test as accepts(), lane by lane, with the
        // band (rarely reached) left to acos below.
        cosine[v] = dot[v] / r[v];
        candidate[v] = (cosine[v] >= low) & (cosine[v] <= one);
        inBand[v] = candidate[v] & (cosine[v] <= high);
    }
    std::uint32_t candidates = laneBits(candidate);
    // Every candidate counts, not only the undecided ones: once a lane of
    // the block replaces the pick, the later lanes face the new pick.
    if (std::uint32_t band = laneBits(inBand)) {
        alignas(32) double cosineLane[LANES];
        for (std::int32_t v = 0; v < VECTORS; ++v)
            store(cosineLane + v * WIDTH, cosine[v]);
        for (; band != 0; band &= band - 1) {
            const std::int32_t l = lowestBit(band);
            if (!(call.angle.maxAngle >= call.angle.acos(cosineLane[l])))
                candidates &= ~(1u << l);
        }
    }
    if ((candidates & undecided) == 0)
        return;

    if (!d.uReady) {
        // u_k = b_k / ||b||, by division, as the distance defines it.
        for (std::int32_t k = 0; k < M; ++k)
            d.u[k] = d.b[k] / d.normB;
        d.uReady = true;
    }
    const std::int32_t j0 = tile.j0 + base;
    // The distance's s is the column's nn; p is a running total like dot.
    Vec p[VECTORS];
    blockDot(M, d.u, n, tile.stride, p);
    Vec q[VECTORS];
    alignas(32) double qLane[LANES];
    for (std::int32_t v = 0; v < VECTORS; ++v) {
        q[v] = load(tile.nn + base + v * WIDTH) - p[v] * p[v];
        store(qLane + v * WIDTH, q[v]);
    }

    auto take = [&](std::int32_t l, double distance) {
        d.pick = pickOf(M, j0 + l, columnOf(call.objectives, M, j0 + l), qLane[l], distance);
    };
    // Bits of the lanes still to be scanned, in column order.
    std::uint32_t remaining = ~0u;
    if (d.pick.column == NO_COLUMN) {
        const std::int32_t l = lowestBit(candidates);
        take(l, std::sqrt(qLane[l]));
        remaining = lanesAfter(l);
    }
    while (candidates & remaining) {
        std::uint32_t better = 0;
        std::uint32_t open = challengers(M, d.pick, tile.raw + base, tile.stride, candidates & remaining, q, better);
        bool replaced = false;
        while (open != 0 && !replaced) {
            const std::int32_t l = lowestBit(open);
            open &= open - 1;
            const double distance = std::sqrt(qLane[l]);
            // Better in every objective, or nearer; a tie or a NaN keeps the pick.
            if ((better >> l & 1u) || d.pick.distance > distance) {
                take(l, distance);
                remaining = lanesAfter(l);
                replaced = true;
            }
        }
        if (!replaced)
            break;
    }
}

void scanTiles(const conescan::Call& call, std::int32_t* picks)
{
    const std::int32_t M = call.M, N = call.N;
    if (M > MAX_TILE_ROWS) {
        conescan::scanColumns(call, picks);
        return;
    }
    double span[MAX_TILE_ROWS];
    for (std::int32_t k = 0; k < M; ++k)
        span[k] = call.nadir[k] - call.ideal[k];
    std::int32_t tileColumns = TILE_VALUES / M / LANES * LANES;
    if (tileColumns > MAX_TILE_COLUMNS)
        tileColumns = MAX_TILE_COLUMNS;

    Tile tile;
    tile.stride = tileColumns;
    const Prefilter filter = prefilter(call.angle.low);
    Direction group[GROUP];
    double u[MAX_TILE_ROWS];
    for (std::int32_t i0 = 0; i0 < N; i0 += GROUP) {
        const std::int32_t directionCount = N - i0 < GROUP ? N - i0 : GROUP;
        for (std::int32_t g = 0; g < directionCount; ++g) {
            Direction& d = group[g];
            d.b = columnOf(call.directions, M, i0 + g);
            d.normB = directionLength(M, d.b);
            d.inverseBB = 1.0 / (d.normB * d.normB);
            d.lowerB = filter.on ? filter.lower * d.normB : -INFINITY;
            d.normInRange = d.normB >= NORM_LOW && d.normB <= NORM_HIGH;
            d.u = u;
            d.pick = {NO_COLUMN, nullptr, 0.0, 0.0, {}};
        }
        for (std::int32_t j0 = 0; j0 < N; j0 += tileColumns) {
            tile.j0 = j0;
            tile.width = N - j0 < tileColumns ? N - j0 : tileColumns;
            tile.blocks = (tile.width + LANES - 1) / LANES;
            loadTile(tile, M, call.objectives, call.ideal, span);
            for (std::int32_t g = 0; g < directionCount; ++g) {
                Direction& d = group[g];
                // A direction of length 0 (or NaN) makes every cosine NaN or
                // infinite: it has no candidate.
                if (!(d.normB > 0.0))
                    continue;
                // u is shared by the group: formed anew for each direction
                // and tile, once a block first needs it.
                d.uReady = false;
                for (std::int32_t block = 0; block < tile.blocks; ++block)
                    scanBlock(call, tile, block, filter, d);
            }
        }
        for (std::int32_t g = 0; g < directionCount; ++g)
            picks[i0 + g] = group[g].pick.column == NO_COLUMN ? NO_COLUMN : group[g].pick.column + 1;
    }
}

} // namespace

#endif
