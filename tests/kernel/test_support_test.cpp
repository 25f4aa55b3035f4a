// The guards that every kernel test relies on catch a write on either side.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(TestSupport, GuardsCatchAWriteJustOutsideTheResultOnEitherSide)
{
    // With N 0 the result is empty, so the guards on the two sides adjoin and entry 0 is already a
    // guard.
    for (std::int32_t N : {0, 1, 5}) {
        std::vector<std::int32_t> intact = testsupport::guardedResult(N);
        for (std::int32_t j = 0; j < N; ++j)
            testsupport::entries(intact)[j] = j;
        EXPECT_TRUE(testsupport::guardsIntact(intact)) << "N " << N;
        EXPECT_EQ(testsupport::unguarded(intact).size(), static_cast<std::size_t>(N));

        // Offsets count from entry 0, so guards fill -GUARD_ENTRIES to -1 and N to N +
        // GUARD_ENTRIES - 1; with 4 guards a side and N 5, that is -4 to -1 and 5 to 8.
        const std::ptrdiff_t lastGuard = N + static_cast<std::ptrdiff_t>(testsupport::GUARD_ENTRIES) - 1;
        const std::ptrdiff_t firstGuard = -static_cast<std::ptrdiff_t>(testsupport::GUARD_ENTRIES);
        for (std::ptrdiff_t at : {std::ptrdiff_t(-1), std::ptrdiff_t(N), firstGuard, lastGuard}) {
            // A fresh buffer each time leaves one damaged guard, so the reported position has one
            // right answer.
            std::vector<std::int32_t> buffer = testsupport::guardedResult(N);
            testsupport::entries(buffer)[at] = 0;
            std::ptrdiff_t where = 12345;
            EXPECT_FALSE(testsupport::guardsIntact(buffer, &where)) << "N " << N << ", entry " << at;
            EXPECT_EQ(where, at) << "N " << N;
        }
    }
}

} // namespace
