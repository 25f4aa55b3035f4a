/*
 * Tests the kernel that marks the columns of a column-major matrix which no other column
 * dominates. One column dominates another when it is worse in no row and better, meaning smaller,
 * in at least one; a column holding a NaN neither dominates nor is dominated. Each test builds a
 * matrix, and nearly all hand it to the fixture's mark(), which runs the kernel under test into a
 * guarded buffer and returns the bare result. Entry j of that result is j + 1 for a kept column
 * and -1 for a dominated one. The list from kernels() at the end makes each test run once per
 * variant and once for the reference.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "front_variants.h"
#include "mark_first_front.h"
#include "reference_kernels.h"
#include "test_support.h"

namespace {

using testsupport::Inf;
using testsupport::NaN;
using testsupport::Random;

// Every case runs on each of the kernel's paths and on the reference alike.
class MarkFirstFront : public ::testing::TestWithParam<variants::FrontVariant> {
protected:
    // Runs the kernel and checks it wrote exactly N entries.
    std::vector<std::int32_t> mark(std::int32_t M, std::int32_t N, const std::vector<double>& objectives);
};

// Takes M before N, while the kernel takes N before M. Both are std::int32_t, so swapped arguments
// would still compile.
std::vector<std::int32_t> MarkFirstFront::mark(std::int32_t M, std::int32_t N, const std::vector<double>& objectives)
{
    std::vector<std::int32_t> out = testsupport::guardedResult(N);
    GetParam().mark(N, M, objectives.data(), testsupport::entries(out));
    std::ptrdiff_t written = 0;
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
    // returns void.
    EXPECT_TRUE(testsupport::guardsIntact(out, &written)) << "wrote entry " << written << " of " << N;
    return testsupport::unguarded(out);
}

struct Case {
    const char* why;
    std::int32_t M;
    std::vector<double> objectives; // column by column
    std::vector<std::int32_t> expected;
};

TEST_P(MarkFirstFront, Cases)
{
    // The smallest double greater than 1, so a comparison with any tolerance would treat the two
    // as equal and keep both columns.
    const double above1 = std::nextafter(1.0, 2.0);
    // In "a front and one behind it" the columns are (0, 3), (1, 1), (3, 0) and (2, 2). The first
    // three trade one row for the other and stay, while (1, 1) is smaller than (2, 2) in both
    // rows, so the last entry is -1.
    const Case cases[] = {
        {"single column, NaN included", 2, {NaN, 3}, {1}},
        {"identical columns do not dominate each other", 3, {1, 2, 3, 1, 2, 3}, {1, 2}},
        {"a third column dominates both", 3, {1, 2, 3, 1, 2, 3, 0, 2, 3}, {-1, -1, 3}},
        {"three equal one-row columns", 1, {4, 4, 4}, {1, 2, 3}},
        {"worse in one row", 3, {1, 2, 3, 1, 2.5, 3}, {1, -1}},
        {"better in one row", 3, {1, 2, 3, 1, 1.5, 3}, {-1, 2}},
        {"a trade-off", 2, {0, 1, 1, 0}, {1, 2}},
        {"a NaN column is not dominated", 2, {0, 0, NaN, 5}, {1, 2}},
        {"a NaN column dominates nothing", 2, {1, 1, 0, NaN}, {1, 2}},
        {"all-NaN column beside a chain", 2, {NaN, NaN, 1, 1, 2, 2}, {1, 2, -1}},
        {"NaN beside -inf", 2, {NaN, -Inf, 0, 0, 1, 1}, {1, 2, -1}},
        {"-inf compares as a value", 2, {-Inf, 5, -Inf, 6}, {1, -1}},
        {"equal infinities", 2, {Inf, 0, Inf, 0}, {1, 2}},
        {"+inf is worse than the largest double", 1, {Inf, 1e308}, {-1, 2}},
        {"all +inf against all -inf", 2, {Inf, Inf, -Inf, -Inf}, {-1, 2}},
        {"-0 equals +0", 2, {-0.0, 1, 0.0, 1}, {1, 2}},
        {"-0 against +0 and a better row", 2, {-0.0, 1, 0.0, 0.5}, {-1, 2}},
        {"no tolerance: the double above 1", 1, {1, above1}, {1, -1}},
        {"a chain", 2, {0, 0, 1, 1, 2, 2}, {1, -1, -1}},
        {"a dominator that is itself dominated", 2, {2, 2, 1, 1, 0, 0}, {-1, -1, 3}},
        {"duplicates behind a dominator", 2, {0, 0, 1, 1, 1, 1}, {1, -1, -1}},
        {"one row", 1, {3, 1, 1, 2}, {-1, 2, 3, -1}},
        {"a front and one behind it", 2, {0, 3, 1, 1, 3, 0, 2, 2}, {1, 2, 3, -1}},
        {"a last column dominates three that came first",
         4,
         {1, 1, 1, 3, 1, 1, 3, 1, 3, 1, 1, 1, 0, 0, 0, 0},
         {-1, -1, -1, 4}},
        {"-0 equals +0 in many rows", 5, {-0.0, 1, 2, 3, 4, 0.0, 1, 2, 3, 4, 4, 3, 2, 1, -0.0}, {1, 2, 3}},
        {"decided by the last of five rows", 5, {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {-1, -1, 3}},
    };
    for (const Case& c : cases) {
        // M must be positive here, since it divides: six values with M = 2 make three columns.
        // Matrices without rows are tested separately below.
        const std::int32_t N = static_cast<std::int32_t>(c.objectives.size() / c.M);
        EXPECT_EQ(mark(c.M, N, c.objectives), c.expected) << c.why;
    }
}

// Columns without rows are all equal, so none dominates another and each keeps its own number.
TEST_P(MarkFirstFront, NoRowsOrNoColumns)
{
    const std::vector<std::int32_t> own = {1, 2, 3, 4};
    EXPECT_EQ(mark(0, 4, {}), own) << "M = 0 reads nothing and keeps every number";
    EXPECT_EQ(mark(-2, 4, {}), own) << "a negative M likewise";
    EXPECT_TRUE(mark(3, 0, {}).empty());
    std::int32_t entry = testsupport::GUARD_VALUE;
    // Calls the kernel directly with null objectives and a single entry, so it has to return
    // before it reads or writes anything.
    GetParam().mark(-1, 3, nullptr, &entry);
    EXPECT_EQ(entry, testsupport::GUARD_VALUE) << "a negative N writes nothing";
}

TEST_P(MarkFirstFront, EveryRowTakesPart)
{
    // Row counts on and beside powers of two put row p in a full block as well as in the
    // remainder, should a kernel take rows in blocks.
    for (std::int32_t M : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33}) {
        for (std::int32_t p = 0; p < M; ++p) {
            std::vector<double> x(2 * static_cast<std::size_t>(M), 0.0);
            // Column 0 fills x[0] to x[M - 1], so this is row p of column 1; with M = 3 and p = 1
            // it is x[4]. The assignments below overwrite the same entry, leaving it the only
            // difference between the columns.
            x[M + p] = 1.0;
            EXPECT_EQ(mark(M, 2, x), (std::vector<std::int32_t>{1, -1})) << "M " << M << " row " << p << " worse";
            x[M + p] = -1.0;
            EXPECT_EQ(mark(M, 2, x), (std::vector<std::int32_t>{-1, 2})) << "M " << M << " row " << p << " better";
            x[M + p] = NaN;
            EXPECT_EQ(mark(M, 2, x), (std::vector<std::int32_t>{1, 2})) << "M " << M << " row " << p << " NaN";
        }
    }
}

// Dominance depends on the values in two columns and not on their positions, so reordering the
// columns must keep the same ones. This needs no precomputed answer.
TEST_P(MarkFirstFront, PermutingColumnsPermutesTheFront)
{
    Random random(20261222);
    for (std::int32_t trial = 0; trial < 200; ++trial) {
        const std::int32_t M = 1 + static_cast<std::int32_t>(random.next() % 5);
        const std::int32_t N = 1 + static_cast<std::int32_t>(random.next() % 40);
        // Few distinct values make ties, duplicates and dominance common.
        std::vector<double> x(static_cast<std::size_t>(M) * N);
        for (double& v : x) {
            // One value in twelve is NaN and one is -0.0. The other ten fall on 0 to 3, with +0
            // coming from 4 and 8, so zeros of both signs meet in one row.
            const auto r = random.next() % 12;
            v = r == 0 ? NaN : r == 1 ? -0.0 : static_cast<double>(r % 4);
        }
        std::vector<std::int32_t> order(N);
        std::iota(order.begin(), order.end(), 0);
        random.shuffle(order);
        std::vector<double> permuted(x.size());
        // Column j of the permuted matrix is column order[j] of x.
        for (std::int32_t j = 0; j < N; ++j)
            std::copy_n(x.begin() + static_cast<std::ptrdiff_t>(order[j]) * M, M,
                        permuted.begin() + static_cast<std::ptrdiff_t>(j) * M);

        const auto front = mark(M, N, x);
        const auto permutedFront = mark(M, N, permuted);
        for (std::int32_t j = 0; j < N; ++j) {
            // Only kept or not is compared, since the numbers follow position. If order[0] is 2
            // and that column is kept, permutedFront[0] is 1 while front[2] is 3.
            ASSERT_EQ(permutedFront[j] != NO_COLUMN, front[order[j]] != NO_COLUMN) << "trial " << trial;
            ASSERT_TRUE(permutedFront[j] == NO_COLUMN || permutedFront[j] == j + 1);
        }
    }
}

std::vector<variants::FrontVariant> kernels()
{
    std::vector<variants::FrontVariant> all(std::begin(variants::FRONT_VARIANTS), std::end(variants::FRONT_VARIANTS));
    all.push_back({"reference", &reference::markFirstFront});
    return all;
}

// GoogleTest appends this to the test name, so names must be unique and use only letters, digits
// and underscores.
std::string kernelName(const ::testing::TestParamInfo<variants::FrontVariant>& kernel) { return kernel.param.name; }

INSTANTIATE_TEST_SUITE_P(Kernels, MarkFirstFront, ::testing::ValuesIn(kernels()), kernelName);

} // namespace
