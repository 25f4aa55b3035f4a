// The index path of selectInCone (see cone_index.h).
//
// Layout of the scratch, in 4-byte units: the float unit vectors of the
// columns (M per column; by column number while the tree is built, then in
// tree order leaf by leaf, row by row within a leaf of LEAF lanes, padded
// with NaN), the nodes' boxes (low corner then high corner, M floats each),
// then the column numbers in tree order followed by the outliers (see
// below), and per node the first and past-the-last position of its columns
// in that order and the node after its subtree. Nodes are stored in
// preorder; a node of at most LEAF columns is a leaf. Each split gives the
// left child a whole number of leaves, so N columns make exactly
// 2 ceil(N / LEAF) - 1 nodes and every leaf starts at a multiple of LEAF.
//
// Why the search finds every candidate. Let u = 2^-53, M <= MAX_ROWS = 16,
// n the normalised values of a column as the scan forms them, b a direction,
// t the angle test's low bound (the scan accepts a cosine c only when
// c >= t; within the band above t, acos may still refuse it).
//  1. A column takes part in the tree only when every n_k is finite and its
//     nn (as formed) lies in [2^-400, 2^400]; a direction only when its bb
//     does. Then the exact sums of squares lie within a factor 1 +- 2^-48 of
//     them: each square rounds by at most u relative or, underflowing, by at
//     most 2^-1075 absolute, and M - 1 additions add at most (M - 1) u.
//  2. The formed dot differs from D = sum b_k n_k by at most
//     gamma_M |b| |n| + M 2^-1074 <= (M + 1) u |b| |n|, by Cauchy-Schwarz
//     and |b| |n| >= 2^-401 (gamma_M = M u / (1 - M u)).
//  3. r = fl(fl(sqrt(nn)) fl(sqrt(bb))) = |n| |b| (1 + theta) with
//     |theta| <= (M + 4) u: half the error of each sum through each root,
//     two roots and a product; nothing overflows or underflows in between.
//  4. So c = fl(dot / r) lies within eps = (2 M + 8) u of the exact cosine
//     C = D / (|n| |b|) in [-1, 1], and c >= t gives C >= t - eps.
//  5. For the exact unit vectors v = n / |n| and w = b / |b|,
//     |v - w|^2 = 2 - 2 C <= 2 (1 - t + eps).
//  6. The direction's unit vector is formed as fl(b_k / fl(sqrt(bb))), each
//     component within (M / 2 + 3) u relative of w_k; a column's as
//     float(fl(n_k / fl(sqrt(nn)))), which adds a float rounding, at most
//     2^-24 relative or 2^-150 absolute. Both lie within 2^-23 of v and w.
//  7. So every candidate's float unit vector lies within
//     rho = sqrt(2 (1 - t + eps)) + 2^-22 of the direction's, and inside the
//     box of every node that holds it (the boxes are the exact float minima
//     and maxima). A node whose box lies farther than rho holds no candidate,
//     nor does a column whose own unit vector (a box of one point) does.
//  8. The box distance d2 (a sum of M non-negative squares, as formed, in
//     any order of the terms and with any grouping) is at most
//     (1 + u)^(M + 2) times the exact one plus M 2^-1074, and the
//     formed R2 = fl(rho^2 (1 + 2^-40)) at least rho^2 (1 - u)^8 (1 + 2^-40).
//     Since rho >= 2^-22, d2 > R2 gives an exact squared distance above
//     rho^2: pruning on d2 > R2 keeps every candidate.
// Every column of a leaf reached that is not so ruled out then goes through
// the scan's own angle test, and the candidates are folded in increasing
// column order with the scan's replacement rule, so the result is the
// scan's bit for bit.
// Outliers (finite n, nn outside the range of step 1) are tested exactly for
// every direction; columns with a NaN or infinite n_k have a NaN cosine with
// every direction and are left out; directions outside the range take the
// exact test with every column.
#include "cone_index.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "cone_exact.h"
#include "cone_scan.h"
#include "select_in_cone.h"

namespace coneindex {
namespace {

// The range of squared lengths for which the margin holds (step 1).
constexpr double LOW = 0x1p-400;
constexpr double HIGH = 0x1p400;
// Step 4: eps = (2 M + 8) u; step 7: the absolute slack 2^-22.
constexpr double SLACK = 0x1p-22;
// Candidates of one direction held for sorting; a direction with more takes
// the exact test with every column instead, which gives them in order.
constexpr std::int32_t MAX_HELD = 4096;

std::int32_t leavesFor(std::int32_t count) { return count / LEAF + (count % LEAF != 0); }

std::size_t nodesFor(std::int32_t N) { return N < 1 ? 0 : 2 * static_cast<std::size_t>(leavesFor(N)) - 1; }

// The scratch, carved as the file comment lays it out.
struct Index {
    std::int32_t M;
    float* unit;
    float* boxes;
    std::int32_t* order;
    std::int32_t* first;
    std::int32_t* last;
    std::int32_t* next;
    std::int32_t nodes;
    std::int32_t inTree;   // order[0 .. inTree) are in the tree
    std::int32_t outliers; // order[inTree .. inTree + outliers), in column order
};

Index carve(std::int32_t M, std::int32_t N, void* scratch)
{
    const std::size_t nodes = nodesFor(N);
    float* floats = static_cast<float*>(scratch);
    Index index{};
    index.M = M;
    index.unit = floats;
    index.boxes = floats + static_cast<std::ptrdiff_t>(leavesFor(N)) * LEAF * M;
    std::int32_t* ints = reinterpret_cast<std::int32_t*>(index.boxes + static_cast<std::ptrdiff_t>(nodes) * 2 * M);
    index.order = ints;
    index.first = ints + N;
    index.last = index.first + nodes;
    index.next = index.last + nodes;
    return index;
}

// What the scan forms for one direction: its length and, for the distance,
// u_k = b_k / |b| by division.
struct Direction {
    const double* b;
    double bb;
    double normB;
    double u[MAX_ROWS];
};

Direction directionOf(std::int32_t M, ColumnMatrix directions, std::int32_t i)
{
    Direction d{};
    d.b = columnOf(directions, M, i);
    for (std::int32_t k = 0; k < M; ++k)
        d.bb += d.b[k] * d.b[k];
    d.normB = std::sqrt(d.bb);
    for (std::int32_t k = 0; k < M; ++k)
        d.u[k] = d.b[k] / d.normB;
    return d;
}

// The scan's angle test of column x against direction d.
bool inCone(std::int32_t M, const double* x, const Direction& d, const double* ideal, const double* nadir,
            const conescan::AngleTest& angle)
{
    return accepts(cosineOf(columnSums(M, x, d.b, ideal, nadir), d.normB), angle);
}

// The current pick of one direction, offered the candidates in increasing
// column order: the scan's replacement rule.
struct Fold {
    std::int32_t pick = NO_COLUMN;
    double distance = 0.0;
    bool distanceKnown = false;

    void offer(std::int32_t M, std::int32_t j, ColumnMatrix objectives, const Direction& d, const double* ideal,
               const double* nadir)
    {
        if (pick == NO_COLUMN) {
            pick = j;
            distanceKnown = false;
            return;
        }
        const double* x = columnOf(objectives, M, j);
        const double* current = columnOf(objectives, M, pick);
        const std::int32_t worse = countWorse(M, current, x);
        if (worse == M) {
            pick = j;
            distanceKnown = false;
        } else if (worse > 0) {
            const double candidate = distanceToLine(M, x, d.b, d.normB, ideal, nadir);
            if (!distanceKnown) {
                distance = distanceToLine(M, current, d.b, d.normB, ideal, nadir);
                distanceKnown = true;
            }
            // A tie or a NaN keeps the pick.
            if (distance > candidate) {
                pick = j;
                distance = candidate;
            }
        }
    }
};

// The exact test with every column, in column order.
std::int32_t scanDirection(std::int32_t M, std::int32_t N, ColumnMatrix objectives, const Direction& d,
                           const double* ideal, const double* nadir, const conescan::AngleTest& angle)
{
    Fold fold;
    for (std::int32_t j = 0; j < N; ++j)
        if (inCone(M, columnOf(objectives, M, j), d, ideal, nadir, angle))
            fold.offer(M, j, objectives, d, ideal, nadir);
    return fold.pick;
}

// float(fl(n_k / fl(sqrt(nn)))) into v[0], v[stride], ...
void unitVector(std::int32_t M, const double* n, double nn, float* v, std::int32_t stride)
{
    const double length = std::sqrt(nn);
    for (std::int32_t k = 0; k < M; ++k)
        v[k * stride] = static_cast<float>(n[k] / length);
}

// Sorts the column numbers of a node's range by one component of their unit
// vectors, enough to split it at `middle`; the tree is built depth first.
std::int32_t build(Index& index, std::int32_t from, std::int32_t to)
{
    const std::int32_t M = index.M;
    const std::int32_t node = index.nodes++;
    float* low = index.boxes + static_cast<std::ptrdiff_t>(node) * 2 * M;
    float* high = low + M;
    for (std::int32_t k = 0; k < M; ++k) {
        low[k] = INFINITY;
        high[k] = -INFINITY;
    }
    for (std::int32_t p = from; p < to; ++p) {
        const float* v = index.unit + static_cast<std::ptrdiff_t>(index.order[p]) * M;
        for (std::int32_t k = 0; k < M; ++k) {
            low[k] = std::min(low[k], v[k]);
            high[k] = std::max(high[k], v[k]);
        }
    }
    index.first[node] = from;
    index.last[node] = to;
    if (to - from > LEAF) {
        std::int32_t axis = 0;
        for (std::int32_t k = 1; k < M; ++k)
            if (high[k] - low[k] > high[axis] - low[axis])
                axis = k;
        const std::int32_t leaves = leavesFor(to - from);
        const std::int32_t middle = from + LEAF * ((leaves + 1) / 2);
        const float* unit = index.unit;
        std::nth_element(index.order + from, index.order + middle, index.order + to,
                         [unit, M, axis](std::int32_t a, std::int32_t b) {
                             return unit[static_cast<std::ptrdiff_t>(a) * M + axis]
                                    < unit[static_cast<std::ptrdiff_t>(b) * M + axis];
                         });
        build(index, from, middle);
        build(index, middle, to);
    }
    index.next[node] = index.nodes;
    return node;
}

// Sorts out the columns (tree, outliers, never candidates), forms their unit
// vectors and builds the tree.
void prepare(Index& index, std::int32_t N, ColumnMatrix objectives, const double* ideal, const double* span)
{
    const std::int32_t M = index.M;
    std::int32_t inTree = 0, outliers = 0;
    // Outliers are written from the back, then reversed into column order.
    for (std::int32_t j = 0; j < N; ++j) {
        const double* x = columnOf(objectives, M, j);
        double n[MAX_ROWS];
        double nn = 0.0;
        bool finite = true;
        for (std::int32_t k = 0; k < M; ++k) {
            n[k] = (x[k] - ideal[k]) / span[k];
            nn += n[k] * n[k];
            finite &= std::isfinite(n[k]);
        }
        if (!finite)
            continue;
        if (!(nn >= LOW && nn <= HIGH)) {
            ++outliers;
            index.order[N - outliers] = j;
            continue;
        }
        unitVector(M, n, nn, index.unit + static_cast<std::ptrdiff_t>(j) * M, 1);
        index.order[inTree++] = j;
    }
    std::reverse(index.order + N - outliers, index.order + N);
    std::copy(index.order + N - outliers, index.order + N, index.order + inTree);
    index.inTree = inTree;
    index.outliers = outliers;
    index.nodes = 0;
    if (inTree == 0)
        return;
    build(index, 0, inTree);
    // The unit vectors again, now in tree order, leaf by leaf and row by row
    // within a leaf: the same operations on the same values, so the same
    // floats the boxes hold. The ones by column number are not needed any
    // more, so they are overwritten.
    // In 64 bits: the padded count may pass 2^31 - 1.
    const std::int64_t lanes = static_cast<std::int64_t>(leavesFor(inTree)) * LEAF;
    for (std::int64_t p = 0; p < lanes; ++p) {
        float* v = index.unit + static_cast<std::ptrdiff_t>(p / LEAF) * LEAF * M + p % LEAF;
        if (p >= inTree) {
            for (std::int32_t k = 0; k < M; ++k)
                v[k * LEAF] = NAN; // never within any radius
            continue;
        }
        const double* x = columnOf(objectives, M, index.order[p]);
        double n[MAX_ROWS];
        double nn = 0.0;
        for (std::int32_t k = 0; k < M; ++k) {
            n[k] = (x[k] - ideal[k]) / span[k];
            nn += n[k] * n[k];
        }
        unitVector(M, n, nn, v, LEAF);
    }
}

// The lowest cosine the angle test accepts: t of steps 4 to 7.
double lowestAccepted(const conescan::AngleTest& angle) { return angle.low; }

// R2 of step 8 for this threshold.
double searchRadius2(std::int32_t M, double threshold)
{
    const double eps = (2.0 * M + 8.0) * 0x1p-53;
    const double rho = std::sqrt(2.0 * (1.0 - threshold + eps)) + SLACK;
    return rho * rho * (1.0 + 0x1p-40);
}

// What one search did, for the cost estimate.
struct Work {
    std::int64_t nodes = 0;
    std::int64_t columns = 0; // in the leaves reached
    std::int64_t exact = 0;   // given the exact test
    std::int64_t held = 0;
};

// Cost model, in units of about a nanosecond on one core of the machine
// it was fitted on (side-by-side runs of conepick_index_table, AVX2 scan);
// only ratios matter. The scan's cost per pair is taken at its lowest
// (narrow cones, where its block tests settle most blocks early), the
// index's parts at their highest, so that the estimates err towards the
// scan.
//
// The scan that runs where the index does not is the shipped path: the
// AVX2 scan, or elsewhere (no AVX2, arm64) the baseline scan, which took
// 2.14 to 3.34 times as long side by side (conepick_bench, uniform, M 3 and
// 10, N 1000 and 5000, maxAngle 0.1 and 0.5, CPU-time medians of 5
// interleaved runs, taskset -c 0); taken as 2, so that the estimate still
// errs towards the scan.
constexpr double BASELINE_SCAN_FACTOR = 2.0;

double scanCost(std::int32_t M, std::int32_t N)
{
    const double perPair = &conescan::shippedPath() == &conescan::AVX2_PATH ? 0.55 + 0.04 * M
                                                                              : BASELINE_SCAN_FACTOR * (0.55 + 0.04 * M);
    return static_cast<double>(N) * static_cast<double>(N) * perPair;
}

// Sorting out the columns and building the tree, for N columns.
double buildCost(std::int32_t M, std::int32_t N)
{
    return static_cast<double>(N) * (15.0 + 6.0 * std::log2(static_cast<double>(N) / LEAF + 1.0) + 10.0 * M);
}

// Per node tested, per column of a leaf reached (the unit-vector test), per
// column given the exact test, per candidate held (sort and fold).
double nodeCost(std::int32_t M) { return 4.0 + 4.5 * M; }
double laneCost(std::int32_t M) { return 0.5 + 0.6 * M; }
double exactCost(std::int32_t M) { return 18.0 + 1.5 * M; }
double heldCost(std::int32_t M) { return 30.0 + 3.0 * M; }

double cost(std::int32_t M, const Work& work)
{
    return nodeCost(M) * static_cast<double>(work.nodes) + laneCost(M) * static_cast<double>(work.columns)
           + exactCost(M) * static_cast<double>(work.exact) + heldCost(M) * static_cast<double>(work.held);
}

// The candidates of d among the tree's columns, in tree order, into held;
// false when there are more than MAX_HELD, or when the work would pass
// `budget` (in the units of the cost model below).
bool search(const Index& index, const conescan::Call& call, const Direction& d, double radius2, std::int32_t* held,
            std::int32_t& count, double budget, Work& work)
{
    const std::int32_t M = index.M;
    double w[MAX_ROWS];
    for (std::int32_t k = 0; k < M; ++k)
        w[k] = d.u[k];
    count = 0;
    for (std::int32_t node = 0; node < index.nodes;) {
        ++work.nodes;
        const float* low = index.boxes + static_cast<std::ptrdiff_t>(node) * 2 * M;
        const float* high = low + M;
        // Four partial sums, for speed: step 8 holds for any grouping.
        double part[4] = {};
        for (std::int32_t k = 0; k < M; ++k) {
            // At most one of the two is positive; both are finite.
            const double below = static_cast<double>(low[k]) - w[k];
            const double above = w[k] - static_cast<double>(high[k]);
            const double e = std::max(std::max(below, above), 0.0);
            part[k & 3] += e * e;
        }
        if ((part[0] + part[1]) + (part[2] + part[3]) > radius2) {
            node = index.next[node];
            continue;
        }
        const std::int32_t from = index.first[node], to = index.last[node];
        if (to - from <= LEAF) {
            work.columns += to - from;
            if (cost(M, work) > budget)
                return false;
            // The lanes whose own unit vectors lie within the radius, then
            // the exact test on those.
            const float* v = index.unit + static_cast<std::ptrdiff_t>(from) * M;
            double apart[LEAF] = {};
            for (std::int32_t k = 0; k < M; ++k) {
                const double wk = w[k];
                for (std::int32_t l = 0; l < LEAF; ++l) {
                    const double e = static_cast<double>(v[k * LEAF + l]) - wk;
                    apart[l] += e * e;
                }
            }
            for (std::int32_t l = 0; l < LEAF; ++l) {
                if (!(apart[l] <= radius2)) // also for the NaN padding
                    continue;
                const std::int32_t j = index.order[from + l];
                ++work.exact;
                if (!inCone(M, columnOf(call.objectives, M, j), d, call.ideal, call.nadir, call.angle))
                    continue;
                if (count == MAX_HELD)
                    return false;
                held[count++] = j;
            }
        }
        ++node;
    }
    work.held += count;
    return true;
}

// Sorts a few column numbers.
void sortHeld(std::int32_t* held, std::int32_t count)
{
    if (count > 32) {
        std::sort(held, held + count);
        return;
    }
    for (std::int32_t a = 1; a < count; ++a) {
        const std::int32_t value = held[a];
        std::int32_t b = a;
        for (; b > 0 && held[b - 1] > value; --b)
            held[b] = held[b - 1];
        held[b] = value;
    }
}

// The pick of a direction whose bb lies in the range of step 1.
std::int32_t pickThroughIndex(const Index& index, const conescan::Call& call, const Direction& d, double radius2,
                              std::int32_t* held)
{
    const std::int32_t M = call.M;
    std::int32_t count = 0;
    Work work;
    if (!search(index, call, d, radius2, held, count, INFINITY, work))
        return scanDirection(M, call.N, call.objectives, d, call.ideal, call.nadir, call.angle);
    for (std::int32_t p = 0; p < index.outliers; ++p) {
        const std::int32_t j = index.order[index.inTree + p];
        if (inCone(M, columnOf(call.objectives, M, j), d, call.ideal, call.nadir, call.angle)) {
            if (count == MAX_HELD)
                return scanDirection(M, call.N, call.objectives, d, call.ideal, call.nadir, call.angle);
            held[count++] = j;
        }
    }
    sortHeld(held, count);
    Fold fold;
    for (std::int32_t c = 0; c < count; ++c)
        fold.offer(M, held[c], call.objectives, d, call.ideal, call.nadir);
    return fold.pick;
}

bool inRange(double bb) { return bb >= LOW && bb <= HIGH; }

// Directions sampled for the estimates.
constexpr std::int32_t SAMPLES = 16;

} // namespace

std::size_t bytesFor(std::int32_t M, std::int32_t N)
{
    if (M < 1 || M > MAX_ROWS || N < 1)
        return 0;
    const std::size_t nodes = nodesFor(N);
    const auto columns = static_cast<std::size_t>(N), rows = static_cast<std::size_t>(M);
    const auto lanes = static_cast<std::size_t>(leavesFor(N)) * LEAF;
    return sizeof(float) * (lanes * rows + nodes * 2 * rows) + sizeof(std::int32_t) * (columns + 3 * nodes);
}

bool mightPay(const conescan::Call& call)
{
    const std::int32_t M = call.M, N = call.N;
    // Below some 500 columns a scan takes well under a millisecond; from
    // about 60 degrees a cone holds too much of any population. With one
    // row every unit vector is -1 or 1, and the index would take more than
    // a copy of the objectives.
    if (M < 2 || M > MAX_ROWS || N < 512 || !(lowestAccepted(call.angle) >= 0.5))
        return false;
    // Per direction the index tests at least a root-to-leaf path of nodes
    // both ways, a leaf, and the f N candidates, f the share of sampled
    // pairs inside the cone; with the build that must cost at most half the
    // scan, since a build that is not used is lost. Without the sample
    // first, which costs more than the rest of this look.
    Work least;
    least.nodes = 2 * static_cast<std::int64_t>(std::log2(static_cast<double>(N) / LEAF + 1.0)) + 2;
    least.columns = LEAF;
    const double limit = 0.5 * scanCost(M, N) - buildCost(M, N);
    if (N * cost(M, least) > limit)
        return false;
    constexpr std::int32_t COLUMNS = 64;
    std::int32_t inside = 0;
    for (std::int32_t s = 0; s < SAMPLES; ++s) {
        const Direction d =
            directionOf(M, call.directions, static_cast<std::int32_t>(static_cast<std::int64_t>(s) * N / SAMPLES));
        for (std::int32_t c = 0; c < COLUMNS; ++c) {
            const auto j = static_cast<std::int32_t>((static_cast<std::int64_t>(c) * 2 + 1) * N / (2 * COLUMNS));
            inside += inCone(M, columnOf(call.objectives, M, j), d, call.ideal, call.nadir, call.angle);
        }
    }
    const double f = static_cast<double>(inside) / (SAMPLES * COLUMNS);
    least.exact = static_cast<std::int64_t>(f * N);
    least.held = least.exact;
    return N * cost(M, least) <= limit;
}

bool select(bool forced, const conescan::Call& call, std::int32_t* picks)
{
    const std::int32_t M = call.M, N = call.N;
    const std::size_t needed = bytesFor(M, N);
    if (needed == 0 || call.scratch == nullptr || call.scratchBytes < needed)
        return false;
    double span[MAX_ROWS];
    for (std::int32_t k = 0; k < M; ++k)
        span[k] = call.nadir[k] - call.ideal[k];
    Index index = carve(M, N, call.scratch);
    prepare(index, N, call.objectives, call.ideal, span);
    const double radius2 = searchRadius2(M, lowestAccepted(call.angle));
    std::int32_t held[MAX_HELD];

    if (!forced) {
        // Estimate the index's cost from searches for a few directions, each
        // stopped once it alone would cost more than the scan does per
        // direction; directions outside the range cost a full exact test.
        // The build is spent by now: the index runs when the rest of it
        // costs well under the scan.
        const double perDirectionScan = scanCost(M, N) / N;
        double estimate = 0.0;
        std::int32_t sampled = 0;
        for (std::int32_t s = 0; s < SAMPLES && s < N; ++s) {
            const Direction d =
                directionOf(M, call.directions, static_cast<std::int32_t>(static_cast<std::int64_t>(s) * N / SAMPLES));
            if (!(d.normB > 0.0))
                continue;
            ++sampled;
            if (!inRange(d.bb)) {
                estimate += static_cast<double>(N) * exactCost(M);
                continue;
            }
            Work work;
            std::int32_t count = 0;
            if (!search(index, call, d, radius2, held, count, perDirectionScan, work))
                return false;
            work.exact += index.outliers;
            estimate += cost(M, work);
        }
        if (sampled > 0 && estimate / sampled > 0.8 * perDirectionScan)
            return false;
    }

    for (std::int32_t i = 0; i < N; ++i) {
        const Direction d = directionOf(M, call.directions, i);
        std::int32_t pick = NO_COLUMN;
        // A direction of length 0 (or NaN) has no candidate, as in the scan.
        if (!(d.normB > 0.0))
            pick = NO_COLUMN;
        else if (inRange(d.bb))
            pick = pickThroughIndex(index, call, d, radius2, held);
        else
            pick = scanDirection(M, N, call.objectives, d, call.ideal, call.nadir, call.angle);
        picks[i] = pick == NO_COLUMN ? NO_COLUMN : pick + 1;
    }
    return true;
}

} // namespace coneindex

namespace {

std::size_t indexScratchBytes(std::int32_t M, std::int32_t N) { return coneindex::bytesFor(M, N); }

bool indexUsable() { return true; }

// The index whatever the estimate says; the scan without scratch.
void runIndex(const conescan::Call& call, std::int32_t* picks)
{
    if (!coneindex::select(true, call, picks))
        conescan::shippedPath().run(call, picks);
}

// As a call of the plug-in runs: the index when the look before taking
// scratch and the estimate on the built index both say it pays, else the
// scan.
void runAutomatic(const conescan::Call& call, std::int32_t* picks)
{
    if (call.scratch == nullptr || !coneindex::mightPay(call) || !coneindex::select(false, call, picks))
        conescan::shippedPath().run(call, picks);
}

} // namespace

// Their own loops are plain C++ (portable lanes); the scan they fall back on
// is the shipped path.
const conescan::Path conescan::INDEX_PATH = {"index", "portable", indexUsable, runIndex, indexScratchBytes};
const conescan::Path conescan::AUTOMATIC_PATH = {"automatic", "portable", indexUsable, runAutomatic, indexScratchBytes};

std::size_t coneScratchAdvised(std::int32_t M, std::int32_t N, ColumnMatrix objectives, ColumnMatrix directions,
                               const double* ideal, const double* nadir, double maxAngle)
{
    if (coneindex::bytesFor(M, N) == 0)
        return 0;
    const conescan::AngleTest angle = conescan::angleTest(maxAngle);
    if (std::isnan(angle.low) || !coneindex::mightPay({M, N, objectives, directions, ideal, nadir, angle, nullptr, 0}))
        return 0;
    return coneindex::bytesFor(M, N);
}

void selectInConeWithScratch(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                             ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle,
                             void* scratch, std::size_t scratchBytes)
{
    // Scratch of coneScratchAdvised() means the look before taking it said
    // the index might pay; the estimate on the built index decides.
    conescan::selectInConeOn(conescan::AUTOMATIC_PATH, M, N, picks, objectives, directions, ideal, nadir, maxAngle,
                             scratch, scratchBytes);
}
