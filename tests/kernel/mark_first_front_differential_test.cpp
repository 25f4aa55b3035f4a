// The shipped markFirstFront against the reference on problems aimed at its
// own risky paths: sort keys with many ties (equal row sums, equal first
// rows), all-equal columns, the two- and three-row sweeps with duplicates,
// NaN, signed zeros and infinities, and sizes up to a few thousand columns,
// where the staircase grows and shrinks many times. Each problem runs on
// every path of the variant table; the corpus also runs on the scratch
// entry's fallbacks.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.h"
#include "front_data.h"
#include "front_signatures.h"
#include "front_sweeps.h"
#include "front_variants.h"
#include "mark_first_front.h"
#include "reference_kernels.h"
#include "test_support.h"

namespace {

using testsupport::Inf;
using testsupport::NaN;
using testsupport::Random;

struct Problem {
    std::int32_t M;
    std::int32_t N;
    std::vector<double> x;
};

enum class Shape { Uniform, Grid, EqualSums, NonDominated, AllEqual, Chain, Infinities };

// Values of a coarse grid, with the special values at a given rate (of 1000).
double gridValue(Random& random, std::uint32_t specials, std::uint32_t levels)
{
    if (random.next() % 1000 < specials) {
        const double odd[] = {
            NaN, -0.0, 0.0, Inf, -Inf, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
        return odd[random.next() % 7];
    }
    const double v = static_cast<double>(random.next() % levels);
    return random.next() % 2 ? v : (v == 0 ? -0.0 : v);
}

Problem generate(Random& random, std::int32_t M, std::int32_t N, Shape shape)
{
    Problem p{M, N, std::vector<double>(static_cast<std::size_t>(M) * N)};
    const std::uint32_t specialRates[] = {0, 3, 30, 150};
    const std::uint32_t specials = specialRates[random.next() % 4];
    const std::uint32_t levels = 2 + static_cast<std::uint32_t>(random.next() % 12);
    for (std::int32_t j = 0; j < N; ++j) {
        double* x = p.x.data() + static_cast<std::size_t>(j) * M;
        for (std::int32_t k = 0; k < M; ++k) {
            switch (shape) {
            case Shape::Uniform:
                x[k] = random.next() % 1000 < specials ? gridValue(random, 1000, 2) : random.unit();
                break;
            case Shape::AllEqual:
                x[k] = j == 0 ? gridValue(random, specials, levels) : x[k - static_cast<std::ptrdiff_t>(M)];
                break;
            case Shape::Infinities: {
                // Row sums of +inf, -inf and NaN (both infinities) are common.
                const double v[] = {-Inf, -1.0, 0.0, 1.0, Inf};
                x[k] = v[random.next() % 5];
                break;
            }
            case Shape::Chain:
                x[k] = static_cast<double>(j / (1 + static_cast<std::int32_t>(random.next() % 4)));
                break;
            default: x[k] = gridValue(random, specials, levels); break;
            }
        }
        if (shape == Shape::EqualSums || shape == Shape::NonDominated) {
            // The last row makes every row sum the same: in exact arithmetic no
            // column dominates another, and the sum key ties everywhere.
            double sum = 0.0;
            for (std::int32_t k = 0; k + 1 < M; ++k)
                sum += x[k];
            x[M - 1] = static_cast<double>(levels * M) - sum;
            if (shape == Shape::NonDominated)
                for (std::int32_t k = 0; k < M; ++k)
                    x[k] += random.unit() * 1e-3;
        }
    }
    // Copies of earlier columns, often.
    if (N > 1 && shape != Shape::AllEqual && random.next() % 2 == 0) {
        const std::int32_t copies = 1 + static_cast<std::int32_t>(random.next() % static_cast<std::uint64_t>(N));
        for (std::int32_t c = 0; c < copies; ++c) {
            const auto to = 1 + static_cast<std::int32_t>(random.next() % static_cast<std::uint64_t>(N - 1));
            const auto from = static_cast<std::int32_t>(random.next() % static_cast<std::uint64_t>(to));
            for (std::int32_t k = 0; k < M; ++k)
                p.x[static_cast<std::size_t>(to) * M + k] = p.x[static_cast<std::size_t>(from) * M + k];
        }
    }
    return p;
}

const unsigned char SCRATCH_MARK = 0xa5;

// Runs the scratch entry with a heap block of exactly `bytes` bytes (so that
// a sanitizer sees any access past it) starting `offset` bytes into its
// allocation, which makes it misaligned for every offset not a multiple of 8.
// With `null`, passes a null pointer and the size. Reports whether the block
// was written.
std::vector<std::int32_t> markWithScratch(std::int32_t N, std::int32_t M, const double* x, std::size_t bytes,
                                          std::size_t offset, bool null, bool& written)
{
    std::vector<unsigned char> block(offset + bytes, SCRATCH_MARK);
    std::vector<std::int32_t> front = testsupport::guardedResult(N);
    markFirstFrontWithScratch(N, M, x, testsupport::entries(front), null ? nullptr : block.data() + offset, bytes);
    written = false;
    for (unsigned char b : block)
        written |= b != SCRATCH_MARK;
    EXPECT_TRUE(testsupport::guardsIntact(front)) << "M " << M << ", N " << N << ": wrote outside the result";
    return testsupport::unguarded(front);
}

// Every path of the kernel against the reference; the scratch path also
// with a misaligned block.
void expectSameAsReference(const Problem& p, const char* what, std::uint64_t trial)
{
    std::vector<std::int32_t> expected(p.N, -7);
    reference::markFirstFront(p.N, p.M, p.x.data(), expected.data());
    for (const variants::FrontVariant& v : variants::FRONT_VARIANTS) {
        std::vector<std::int32_t> guarded = testsupport::guardedResult(p.N);
        v.mark(p.N, p.M, p.x.data(), testsupport::entries(guarded));
        ASSERT_TRUE(testsupport::guardsIntact(guarded))
            << what << " trial " << trial << ", " << v.name << ": wrote outside the result";
        ASSERT_EQ(testsupport::unguarded(guarded), expected)
            << what << " trial " << trial << ", M " << p.M << ", N " << p.N << ", " << v.name;
    }
    bool written = false;
    const auto withScratch =
        markWithScratch(p.N, p.M, p.x.data(), frontScratchRequired(p.N, p.M), trial % 8, false, written);
    ASSERT_EQ(withScratch, expected) << what << " trial " << trial << ", M " << p.M << ", N " << p.N
                                     << ", with misaligned scratch";
}

const Shape SHAPES[] = {Shape::Uniform,  Shape::Grid,  Shape::EqualSums, Shape::NonDominated,
                        Shape::AllEqual, Shape::Chain, Shape::Infinities};
const char* const SHAPE_NAMES[] = {"uniform",   "grid",  "equal sums", "non-dominated",
                                   "all equal", "chain", "infinities"};

// Many small and middling problems of every shape and row count.
TEST(MarkFirstFrontDifferential, EveryShapeAndRowCount)
{
    Random random(4);
    for (std::uint64_t trial = 0; trial < 3000; ++trial) {
        const auto s = static_cast<std::size_t>(trial % 7);
        const std::int32_t M = 1 + static_cast<std::int32_t>(random.next() % 12);
        const std::int32_t N = static_cast<std::int32_t>(random.next() % (random.next() % 4 == 0 ? 400 : 40));
        expectSameAsReference(generate(random, M, N, SHAPES[s]), SHAPE_NAMES[s], trial);
    }
}

// Two rows at the edge of the local block (LOCAL_TWO_ROWS columns, past it
// the sort in place or the records): all of it on the front, none, or a few.
TEST(MarkFirstFrontDifferential, TwoRowsAtTheLocalBlocksEdge)
{
    Random random(29);
    for (std::int32_t N : {front::LOCAL_TWO_ROWS - 1, front::LOCAL_TWO_ROWS, front::LOCAL_TWO_ROWS + 1})
        for (Shape shape : {Shape::NonDominated, Shape::Chain, Shape::Uniform})
            expectSameAsReference(generate(random, 2, N, shape), "local block's edge", static_cast<std::uint64_t>(N));
}

// The sweeps of two and three rows on thousands of columns (enough for the
// binned presort, which starts at 2048 candidates).
TEST(MarkFirstFrontDifferential, LargeSweeps)
{
    Random random(23);
    for (std::uint64_t trial = 0; trial < 70; ++trial) {
        const auto s = static_cast<std::size_t>(trial % 7);
        const std::int32_t M = 2 + static_cast<std::int32_t>(trial / 7 % 2);
        const std::int32_t N = 500 + static_cast<std::int32_t>(random.next() % 4500);
        expectSameAsReference(generate(random, M, N, SHAPES[s]), SHAPE_NAMES[s], trial);
    }
}

// The benchmarks' kinds of data (fronts, ties, copies, anti-correlated rows,
// NaN columns) on every path, at sizes where the two-row records are ordered
// as one set and (on the small-bin variant) copied into runs first.
TEST(MarkFirstFrontDifferential, BenchmarkKinds)
{
    for (benchdata::Kind kind : benchdata::allKinds) {
        for (std::int32_t M : {2, 3, 4}) {
            for (std::int32_t N : {700, 5000}) {
                Problem p{M, N, benchdata::points(kind, M, N, static_cast<std::uint64_t>(N + M))};
                expectSameAsReference(p, benchdata::kindName(kind), static_cast<std::uint64_t>(N));
            }
        }
    }
}

// Two-row sets beyond the size ordered as one set, so that the shipped
// settings copy the records into runs: the scratch path against the path
// without scratch (the reference would take minutes here).
TEST(MarkFirstFrontDifferential, TwoRowRuns)
{
    const std::int32_t N = (1 << 18) + 5000;
    for (benchdata::Kind kind : benchdata::allKinds) {
        const std::vector<double> x = benchdata::points(kind, 2, N, 7);
        std::vector<std::int32_t> without(static_cast<std::size_t>(N)), with(without.size());
        markFirstFront(N, 2, x.data(), without.data());
        variants::markWithExactScratch(N, 2, x.data(), with.data());
        EXPECT_EQ(with, without) << benchdata::kindName(kind);
    }
}

// Points on a circle or sphere are all non-dominated: the staircase of the
// three-row sweep then holds many steps that later columns cover.
TEST(MarkFirstFrontDifferential, CurvedFronts)
{
    Random random(9);
    for (std::int32_t M : {2, 3, 4, 6}) {
        for (std::int32_t N : {300, 3000}) {
            Problem p{M, N, std::vector<double>(static_cast<std::size_t>(M) * N)};
            for (std::int32_t j = 0; j < N; ++j) {
                double* x = p.x.data() + static_cast<std::size_t>(j) * M;
                double norm = 0.0;
                for (std::int32_t k = 0; k < M; ++k) {
                    x[k] = std::fabs(random.bell());
                    norm += x[k] * x[k];
                }
                for (std::int32_t k = 0; k < M; ++k)
                    x[k] /= std::sqrt(norm);
                // Some points pushed off the front, some rounded onto a grid.
                if (random.next() % 8 == 0)
                    x[random.next() % M] += 0.01;
                if (random.next() % 8 == 0)
                    for (std::int32_t k = 0; k < M; ++k)
                        x[k] = std::round(x[k] * 16) / 16;
            }
            expectSameAsReference(p, "sphere", static_cast<std::uint64_t>(N));
        }
    }
}

// Two interleaved chains that never dominate each other, in a shuffled
// order: the running pivot drops only its own chain, the last candidate
// kept nearly all of the other; alone and with uniform columns mixed in.
TEST(MarkFirstFrontDifferential, TwoChains)
{
    Random random(31);
    for (std::int32_t M : {4, 5, 12, 20}) {
        for (std::int32_t N : {40, 300, 1500}) {
            for (bool mixedIn : {false, true}) {
                Problem p{M, N, std::vector<double>(static_cast<std::size_t>(M) * N)};
                std::vector<std::int32_t> order(static_cast<std::size_t>(N));
                std::iota(order.begin(), order.end(), 0);
                random.shuffle(order);
                for (std::int32_t j = 0; j < N; ++j) {
                    const std::int32_t c = order[static_cast<std::size_t>(j)];
                    double* x = p.x.data() + static_cast<std::size_t>(j) * M;
                    for (std::int32_t k = 0; k < M; ++k)
                        x[k] = mixedIn && c % 3 == 0 ? N * random.unit() : c / 2 + 0.5 * random.unit();
                    x[c % 2] += N;
                }
                expectSameAsReference(p, mixedIn ? "two chains and uniform columns" : "two chains", N + mixedIn);
            }
        }
    }
}

// The kinds of data that decide between the many-row paths, each on every
// path: all non-dominated (a sphere), a concave front, mixed (a tenth on the
// front, the rest behind), few distinct values (the sphere rounded to 0.1),
// two rows exactly anti-correlated, half the columns copies of the other
// half, uniform; and each with NaN columns sprinkled in.
TEST(MarkFirstFrontDifferential, ManyRowDataKinds)
{
    Random random(10);
    auto unit = [&random]() { return random.unit(); };
    const char* const kinds[] = {"sphere", "concave", "mixed", "few values", "anti-correlated", "copies", "uniform"};
    for (std::int32_t M : {4, 5, 6, 8, 10}) {
        for (std::int32_t N : {300, 2500}) {
            for (std::size_t kind = 0; kind < 7; ++kind) {
                for (bool nan : {false, true}) {
                    Problem p{M, N, std::vector<double>(static_cast<std::size_t>(M) * N)};
                    for (std::int32_t j = 0; j < N; ++j) {
                        double* x = p.x.data() + static_cast<std::size_t>(j) * M;
                        double norm = 0.0;
                        for (std::int32_t k = 0; k < M; ++k) {
                            x[k] = unit() + 1e-9;
                            norm += x[k] * x[k];
                        }
                        norm = std::sqrt(norm);
                        for (std::int32_t k = 0; k < M; ++k) {
                            switch (kind) {
                            case 0: x[k] /= norm; break;
                            case 1: x[k] = 1.0 - x[k] / norm; break;
                            case 2: x[k] = x[k] / norm + (j % 10 == 0 ? 0.0 : 0.5 * unit()); break;
                            case 3: x[k] = std::round(x[k] / norm * 10) / 10; break;
                            case 5:
                                x[k] = j < N / 2 ? x[k] / norm : p.x[static_cast<std::size_t>(j - N / 2) * M + k];
                                break;
                            default: break;
                            }
                        }
                        if (kind == 4)
                            x[1] = 1.0 - x[0];
                        if (nan && random.below(50) == 0)
                            x[random.index(M)] = NaN;
                    }
                    expectSameAsReference(p, kinds[kind], static_cast<std::uint64_t>(N) + nan);
                }
            }
        }
    }
}

// Divide and conquer holds the columns as ranks where every row takes at
// most 128 distinct values: one row with 127, 128 or 129 of them (the last
// too many), the others a chain of four levels, each value one more at
// random (so that many columns dominate others) with signed zeros,
// infinities and NaN sprinkled in; at 5, 16, 17 and 32 rows (ranks padded to
// 16 and to 32 bytes).
TEST(MarkFirstFrontDifferential, RankLimits)
{
    Random random(12);
    for (std::int32_t M : {5, 16, 17, 32}) {
        for (std::int32_t wide : {127, 128, 129}) {
            const std::int32_t N = 1200;
            Problem p{M, N, std::vector<double>(static_cast<std::size_t>(M) * N)};
            const std::int32_t row = wide % M;
            for (std::int32_t j = 0; j < N; ++j) {
                double* x = p.x.data() + static_cast<std::size_t>(j) * M;
                for (std::int32_t k = 0; k < M; ++k)
                    x[k] = k == row                ? static_cast<double>(j % wide) - 60.0
                           : random.below(40) == 0 ? gridValue(random, 1000, 2)
                                                   : static_cast<double>(j % 4 + (random.below(16) == 0));
            }
            expectSameAsReference(p, "rank limits", static_cast<std::uint64_t>(wide));
        }
    }
}

// The generated corpus on the scratch path with exactly the bytes it needs,
// and on the fallbacks (a null block, one byte too few), which must leave the
// block alone.
TEST(MarkFirstFrontDifferential, ScratchPathAndFallbacksOverTheCorpus)
{
    std::uint64_t scratched = 0;
    for (std::uint64_t seed = 0; seed < 4000; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        std::vector<std::int32_t> expected(p.N, -7);
        reference::markFirstFront(p.N, p.M, p.objectives.data(), expected.data());
        const std::size_t bytes = frontScratchRequired(p.N, p.M);
        const std::size_t offset = seed % 8;
        bool written = false;
        ASSERT_EQ(markWithScratch(p.N, p.M, p.objectives.data(), bytes, offset, false, written), expected)
            << "seed " << seed << ", M " << p.M << ", N " << p.N;
        scratched += written;
        ASSERT_EQ(markWithScratch(p.N, p.M, p.objectives.data(), bytes, offset, true, written), expected)
            << "seed " << seed << ", null scratch";
        if (bytes > 0) {
            ASSERT_EQ(markWithScratch(p.N, p.M, p.objectives.data(), bytes - 1, offset, false, written), expected)
                << "seed " << seed << ", one byte too few";
            ASSERT_FALSE(written) << "seed " << seed << ": a block too small must not be used";
        } else {
            ASSERT_EQ(markWithScratch(p.N, p.M, p.objectives.data(), 64, offset, false, written), expected)
                << "seed " << seed << ", no scratch path";
            ASSERT_FALSE(written) << "seed " << seed << ": no scratch path, yet scratch written";
        }
    }
    // The scratch path really ran on most of the corpus.
    EXPECT_GT(scratched, 1000u);
}

// Where the entry asks for scratch, the path it asks for gives the front too:
// large uniform and all-non-dominated sets, M = 2 to 6.
TEST(MarkFirstFrontDifferential, ScratchWhereItIsAskedFor)
{
    Random random(31);
    for (std::int32_t M : {2, 3, 4, 6}) {
        const std::int32_t N = M <= 3 ? 20000 : 2000;
        ASSERT_GE(frontScratchAdvised(N, M), frontScratchRequired(N, M)) << "M " << M;
        for (Shape shape : {Shape::Uniform, Shape::NonDominated, Shape::Grid}) {
            const Problem p = generate(random, M, N, shape);
            std::vector<std::int32_t> expected(p.N, -7);
            reference::markFirstFront(p.N, p.M, p.x.data(), expected.data());
            bool written = false;
            ASSERT_EQ(markWithScratch(p.N, p.M, p.x.data(), frontScratchAdvised(N, M), 0, false, written), expected)
                << "M " << M;
            EXPECT_TRUE(written) << "M " << M;
        }
    }
}

// Three rows on large sets, where the staircase outgrows its blocks or
// hands over to the logarithmic sweep part of the way, with exactly the
// scratch asked for (two record arrays: 64 bytes a column and a margin),
// give the front of the path without scratch.
TEST(MarkFirstFrontDifferential, ThreeRowsOnLargeSets)
{
    const std::int32_t N = 1 << 18;
    EXPECT_LE(frontScratchAdvised(N, 3), std::size_t(65) * N);
    for (benchdata::Kind kind : {benchdata::Kind::Front, benchdata::Kind::FewValues, benchdata::Kind::WithNaN}) {
        const std::vector<double> x = benchdata::points(kind, 3, N, 5);
        std::vector<std::int32_t> expected(N, -7);
        markFirstFront(N, 3, x.data(), expected.data());
        bool written = false;
        EXPECT_EQ(markWithScratch(N, 3, x.data(), frontScratchRequired(N, 3), 3, false, written), expected)
            << benchdata::kindName(kind);
        EXPECT_TRUE(written) << benchdata::kindName(kind);
    }
}

// A four-row front whose first two rows trade off over several decades and
// whose last two are constant but for a few columns, plus a few columns the
// running pivot drops, so that the pivot tree is chosen and its pivots split
// off few columns a level until it gives up: the sample and the box tree
// decide the rest (among them copies that only their own column dominates),
// as the path without scratch does.
TEST(MarkFirstFrontDifferential, PivotTreeGivingUpOnASkewedFront)
{
    const std::int32_t M = 4;
    const std::int32_t n = 50000;
    std::vector<double> x;
    double u = 1.0;
    for (std::int32_t j = 0; j < n; ++j) {
        x.insert(x.end(), {u, -u, 0.0, 0.0});
        u *= 0.999;
    }
    for (std::size_t j = 0; j + 1 < static_cast<std::size_t>(n); j += 97) {
        x[j * M + 1] += 1e-9;
        x[j * M + 2] = -1.0;
    }
    // Copies of every 50th column raised in the last row: each is behind its
    // column alone, which the running pivot does not see.
    for (std::size_t j = 0; j < static_cast<std::size_t>(n); j += 50) {
        const std::vector<double> c(x.begin() + static_cast<std::ptrdiff_t>(j * M),
                                    x.begin() + static_cast<std::ptrdiff_t>(j * M + M));
        x.insert(x.end(), {c[0], c[1], c[2], c[3] + 0.5});
    }
    const std::int32_t raised = (n + 49) / 50;
    const std::int32_t behind = n / 256 + 1;
    for (std::int32_t j = 0; j < behind; ++j)
        x.insert(x.end(), {10.0 + j, 10.0, 10.0, 10.0});
    const std::int32_t N = n + raised + behind;
    std::vector<std::int32_t> expected(N, -7);
    markFirstFront(N, M, x.data(), expected.data());
    EXPECT_EQ(std::count(expected.begin() + n, expected.end(), -1), raised + behind);
    bool written = false;
    EXPECT_EQ(markWithScratch(N, M, x.data(), frontScratchAdvised(N, M), 3, false, written), expected);
    EXPECT_TRUE(written);
}

// Scratch is asked for only up to the larger of 256 MiB and three times the
// input, so that a call's memory stays within a bounded factor of its input's,
// and at least that far, so that large inputs keep the scratch paths.
TEST(MarkFirstFrontDifferential, ScratchRequestsAreBounded)
{
    for (std::int32_t M : {2, 3, 4, 10, 1000}) {
        for (std::int32_t N : {4096, 1 << 20, 1 << 24, 2147483647}) {
            const std::size_t asked = frontScratchAdvised(N, M);
            const double input = static_cast<double>(N) * M * sizeof(double);
            EXPECT_LE(static_cast<double>(asked), std::max(double(std::size_t(256) << 20), 3 * input))
                << "M " << M << ", N " << N;
            EXPECT_TRUE(asked == 0 || asked == frontScratchRequired(N, M)) << "M " << M << ", N " << N;
        }
    }
    EXPECT_GT(frontScratchAdvised(1 << 24, 10), 0u) << "a 1.25 GiB copy beside 1.25 GiB of input is asked for";
    EXPECT_GT(frontScratchAdvised(10000000, 3), 0u) << "records of 10^7 columns of three rows are asked for";
    EXPECT_GT(frontScratchAdvised(1 << 16, 10), 0u) << "a 5 MiB copy is";
}

// Scratch per column on large inputs, per row count: at most about one copy
// of the input (8 bytes a row) plus a few bytes a column. A change that
// grows a layout past its bound fails here.
TEST(MarkFirstFrontDifferential, ScratchPerColumnStaysWithinItsBound)
{
    struct Bound {
        std::int32_t M;
        double bytesPerColumn;
        const char* why;
    };
    const Bound bounds[] = {
        {2, 16 + 9, "records of 24 bytes ordered in place, bin counts"},
        {3, 64 + 1, "two record arrays of 32 bytes, one block of the staircase between them"},
        {4, 32 + 13, "a copy of the columns, a list of numbers, the box tree's corners and links"},
        {8, 64 + 14, "as for 4 rows"},
        {32, 256 + 38, "as for 4 rows"},
    };
    // A few bytes of padding and counts beyond the bound per column.
    const double padding = 64;
    for (const Bound& b : bounds) {
        for (std::int32_t N : {1 << 18, 1000000, 1 << 22}) {
            const auto required = static_cast<double>(frontScratchRequired(N, b.M));
            EXPECT_GT(required, 0.0) << "M " << b.M << ", N " << N;
            EXPECT_LE(required, b.bytesPerColumn * N + padding)
                << "M " << b.M << ", N " << N << ": " << required / N << " bytes a column; " << b.why;
        }
    }
}

// The many-row path takes the signature filter only where its bytes fit the
// box tree's room: from a few dozen candidates on, at every row count, so
// that small sets (the fuzz target's are at most 64 columns) reach it on the
// variants that force it. Its levels take a byte a row for each candidate
// of a chunk, so a set smaller than a chunk needs only its own.
TEST(MarkFirstFrontDifferential, SignatureFilterFitsFromAFewDozenCandidates)
{
    for (std::int32_t M : {4, 5, 10, 11, 16, 17, 32}) {
        for (std::int32_t count : {49, 64, 100, 240, 1023, 1024, 1025, 4096, 16384, 131072}) {
            EXPECT_LE(front::signatureBytes(count, M), front::boxTreeBytes(count, M)) << "M " << M << ", " << count;
        }
    }
}

// The shipped entry against the reference over the generated corpus, with
// guard entries around the result.
TEST(MarkFirstFrontDifferential, ShippedEntryOverTheCorpus)
{
    const std::uint64_t PROBLEMS = 4000;
    std::uint64_t dominated = 0;
    for (std::uint64_t seed = 0; seed < PROBLEMS; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        std::vector<std::int32_t> guarded = testsupport::guardedResult(p.N), expected(p.N, -7);
        markFirstFront(p.N, p.M, p.objectives.data(), testsupport::entries(guarded));
        reference::markFirstFront(p.N, p.M, p.objectives.data(), expected.data());
        ASSERT_TRUE(testsupport::guardsIntact(guarded)) << "seed " << seed << ": wrote outside the result";
        ASSERT_EQ(testsupport::unguarded(guarded), expected) << "seed " << seed << ", M " << p.M << ", N " << p.N;
        for (std::int32_t v : expected)
            dominated += v == NO_COLUMN;
    }
    EXPECT_GT(dominated, PROBLEMS);
}

} // namespace
