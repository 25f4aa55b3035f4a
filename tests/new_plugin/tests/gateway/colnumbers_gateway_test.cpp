/*
 * Calls the plug-in through the test host, once with a valid matrix and once per shared refusal
 * row.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "refusal_checks.h"
#include "test_host.h"

namespace {

TEST(ColnumbersGateway, GivesTheColumnNumbers)
{
    // Two rows by three columns: the three expected numbers follow the columns, not the rows or
    // the six values.
    auto objectives = testhost::doubles(2, 3, {1, 2, 3, 4, 5, 6});
    const auto outcome = testhost::call(1, {objectives.get()});
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    ASSERT_NE(outcome.result, nullptr);
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(ColnumbersGateway, RefusesWhatTheSharedCheckRefuses)
{
    for (const refusal::ObjectivesRow& row : refusal::objectivesRefusals("colnumbers"))
        refusal::expectRefused(row.why, 1, {row.input.get()}, row.expected, {"mxGetPr", "mxCreateNumericMatrix"});
}

} // namespace
