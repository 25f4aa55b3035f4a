// The cone scan, included once by each translation unit that builds it for
// one instruction set; that unit defines CONE_SCAN_NAME to the function name.
// Everything else here has internal linkage, so variants built with
// different instruction sets never stand in for one another at link time.
//
// Same results bit for bit as the straightforward scan: every value is
// formed by the same operations in the same order, only once instead of
// again and again. Per call: nadir - ideal per objective. Per group of
// directions: ||b||. Per tile of columns: the normalised values, nn and
// sqrt(nn). Per direction and tile: u = b / ||b||. Per pick: its s - p*p and
// distance. Every sum is one running total in increasing k, vectorised
// across the columns of a block, never split.
#if !defined(CONE_SCAN_NAME)
#error "define CONE_SCAN_NAME before including cone_scan_impl.h"
#endif

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "cone_scan.h"

namespace {

// Columns of a block: the unit of vector work (a multiple of every vector width).
constexpr std::int32_t LANES = 16;
// Doubles in each per-tile buffer; with LANES this bounds the rows a tile holds.
constexpr std::int32_t TILE_VALUES = 2048;
constexpr std::int32_t MAX_TILE_ROWS = TILE_VALUES / LANES;
constexpr std::int32_t MAX_TILE_COLUMNS = 128;
// Directions scanned together over one tile: the tile's normalised values
// are formed once per group.
constexpr std::int32_t GROUP = 64;

// The current pick of one direction, with what its tie-breaks need.
struct Pick {
    std::int32_t column;   // NO_COLUMN or a column index
    const double* values;  // its raw objective values
    double q;              // s - p*p of the pick
    double distance;       // sqrt(q)
};

// One tile: columns j0 .. j0 + width - 1, stored row by row (element (k, l)
// at k * stride + l), padded with zeros up to a whole number of blocks. A
// padded lane has nn 0, so its cosine is 0/0 and it is never a candidate.
struct Tile {
    std::int32_t j0;
    std::int32_t width;
    std::int32_t blocks;
    std::int32_t stride;
    double normalised[TILE_VALUES];
    double raw[TILE_VALUES];
    double nn[MAX_TILE_COLUMNS];
    double rootNn[MAX_TILE_COLUMNS];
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
}

// Running totals over k of w_k * n_k for the LANES columns of a block.
void blockDot(std::int32_t M, const double* w, const double* n, std::int32_t stride, double* sum)
{
    double acc[LANES];
    for (std::int32_t l = 0; l < LANES; ++l)
        acc[l] = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double wk = w[k];
        const double* row = n + static_cast<std::ptrdiff_t>(k) * stride;
        for (std::int32_t l = 0; l < LANES; ++l)
            acc[l] += wk * row[l];
    }
    for (std::int32_t l = 0; l < LANES; ++l)
        sum[l] = acc[l];
}

// Marks the lanes of a block that could replace `pick`: candidates that are
// strictly better in every objective, or strictly better in some and whose
// s - p*p lies in [0, pick.q). sqrt does not decrease, so a candidate whose
// distance is below the pick's has a smaller q; the converse needs the
// roots, which the caller compares for the marked lanes only.
void markChallengers(std::int32_t M, const Pick& pick, const double* raw, std::int32_t stride,
                     const bool* candidate, const double* q, std::int64_t* worse, bool* challenger)
{
    for (std::int32_t l = 0; l < LANES; ++l)
        worse[l] = 0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double pk = pick.values[k];
        const double* row = raw + static_cast<std::ptrdiff_t>(k) * stride;
        for (std::int32_t l = 0; l < LANES; ++l)
            worse[l] += pk > row[l];
    }
    for (std::int32_t l = 0; l < LANES; ++l)
        challenger[l] = candidate[l]
                        & ((worse[l] == M) | ((worse[l] > 0) & (q[l] >= 0.0) & (pick.q > q[l])));
}

// Scans the columns of one block for one direction, updating its pick in
// column order exactly as the one-column-at-a-time scan does.
void scanBlock(std::int32_t M, ColumnMatrix objectives, const Tile& tile, std::int32_t block, const double* b,
               double normB, double* u, bool& uReady, double threshold, Pick& pick)
{
    const std::int32_t base = block * LANES;
    const double* n = tile.normalised + base;
    double dot[LANES];
    blockDot(M, b, n, tile.stride, dot);
    bool candidate[LANES];
    bool any = false;
    for (std::int32_t l = 0; l < LANES; ++l) {
        // The product of the two roots, then one division.
        const double cosine = dot[l] / (tile.rootNn[base + l] * normB);
        candidate[l] = conescan::accepts(cosine, threshold);
        any |= candidate[l];
    }
    if (!any)
        return;

    if (!uReady) {
        // u_k = b_k / ||b||, by division, as the distance defines it.
        for (std::int32_t k = 0; k < M; ++k)
            u[k] = b[k] / normB;
        uReady = true;
    }
    // The distance's s is the column's nn; p is a running total like dot.
    double p[LANES];
    blockDot(M, u, n, tile.stride, p);
    double q[LANES];
    for (std::int32_t l = 0; l < LANES; ++l)
        q[l] = tile.nn[base + l] - p[l] * p[l];

    const std::int32_t j0 = tile.j0 + base;
    auto take = [&](std::int32_t l, double distance) {
        pick = {j0 + l, columnOf(objectives, M, j0 + l), q[l], distance};
    };
    std::int32_t from = 0;
    if (pick.column == NO_COLUMN) {
        while (!candidate[from])
            ++from;
        take(from, std::sqrt(q[from]));
        ++from;
    }
    std::int64_t worse[LANES];
    bool challenger[LANES];
    while (from < LANES) {
        markChallengers(M, pick, tile.raw + base, tile.stride, candidate, q, worse, challenger);
        std::int32_t l = from;
        for (; l < LANES; ++l) {
            if (!challenger[l])
                continue;
            if (worse[l] == M) {
                take(l, std::sqrt(q[l]));
                break;
            }
            // A tie or a NaN keeps the pick.
            const double distance = std::sqrt(q[l]);
            if (pick.distance > distance) {
                take(l, distance);
                break;
            }
        }
        from = l + 1;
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
            group[g] = {NO_COLUMN, nullptr, 0.0, 0.0};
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
                for (std::int32_t block = 0; block < tile.blocks; ++block)
                    scanBlock(M, objectives, tile, block, b, normB[g], u, uReady, threshold, group[g]);
            }
        }
        for (std::int32_t g = 0; g < directionCount; ++g)
            picks[i0 + g] = group[g].column == NO_COLUMN ? NO_COLUMN : group[g].column + 1;
    }
}
