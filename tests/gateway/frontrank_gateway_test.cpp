/*
 * Checks the frontrank gateway against the test host: the ranks in slot 1, the number of fronts in
 * slot 2 when it is asked for, and the handling of the optional count. The tests are tables whose
 * rows supply the arguments and the expected outcome of one testhost::call, and a null pointer in
 * a row means that an argument is left out or takes its usual value. Refusals are checked by
 * refusal::expectRefused, partly with the table of bad objectives shared with frontmark. Results
 * are owned by the host and must be read before the next call.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rank_fronts.h"
#include "refusal_checks.h"
#include "test_host.h"

namespace {

using testhost::doubles;
using testhost::ofClass;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const std::int32_t U = UNRANKED;

// Builds a 1 x 1 array of the given class. The value is stored as a double even for int8 or
// logical, because the host's mxGetScalar reads that field whatever the class is.
std::unique_ptr<mxArray> scalar(mxClassID classId, double value)
{
    auto array = ofClass(classId, 1, 1);
    array->real = {value};
    return array;
}

// (0, 2) (1, 2) (2, 2) (1, 1) (2, 1): fronts {1, 4}, {2, 5}, {3}.
std::unique_ptr<mxArray> threeFronts() { return doubles(2, 5, {0, 2, 1, 2, 2, 2, 1, 1, 2, 1}); }

TEST(FrontrankGateway, OutputsAndCounts)
{
    auto objectives = threeFronts();
    // One input array serves every row, so a call that altered it would spoil the rows after it;
    // the copy is compared after each call.
    const std::vector<double> before = objectives->real;
    struct Row {
        const char* why;
        int nlhs;
        std::unique_ptr<mxArray> count; // null: no second input
        std::vector<std::int32_t> ranks;
        std::int32_t fronts;
    };
    // Ranking goes on by whole fronts until at least count columns have a rank. The fronts hold 2,
    // 2 and 1 columns. Count 1 is met by front 1, which still ranks both its columns. Count 2.5 is
    // not met by 2 columns, so front 2 follows and makes 4. Count 4 is met exactly there, which
    // leaves column 3 unranked. 1e10 does not fit in an int32 and must act like Inf.
    Row rows[] = {
        {"one output, no count", 1, nullptr, {1, 2, 3, 1, 2}, 3},
        {"a statement call gives ranks (ans)", 0, nullptr, {1, 2, 3, 1, 2}, 3},
        {"two outputs", 2, nullptr, {1, 2, 3, 1, 2}, 3},
        {"count 0", 2, scalar(mxDOUBLE_CLASS, 0), {U, U, U, U, U}, 0},
        {"count -Inf", 2, scalar(mxDOUBLE_CLASS, -Inf), {U, U, U, U, U}, 0},
        {"count 1", 2, scalar(mxDOUBLE_CLASS, 1), {1, U, U, 1, U}, 1},
        {"count 2.5 is at least 3 columns", 2, scalar(mxDOUBLE_CLASS, 2.5), {1, 2, U, 1, 2}, 2},
        {"count at a front boundary", 2, scalar(mxDOUBLE_CLASS, 4), {1, 2, U, 1, 2}, 2},
        {"count N", 2, scalar(mxDOUBLE_CLASS, 5), {1, 2, 3, 1, 2}, 3},
        {"count above 2^31", 2, scalar(mxDOUBLE_CLASS, 1e10), {1, 2, 3, 1, 2}, 3},
        {"count Inf", 2, scalar(mxDOUBLE_CLASS, Inf), {1, 2, 3, 1, 2}, 3},
        {"an int8 count", 2, scalar(mxINT8_CLASS, 3), {1, 2, U, 1, 2}, 2},
        {"a logical count", 2, scalar(mxLOGICAL_CLASS, 1), {1, U, U, 1, U}, 1},
    };
    for (Row& row : rows) {
        std::vector<const mxArray*> inputs = {objectives.get()};
        // Without a count the gateway is called with one input, not with a null second one.
        if (row.count)
            inputs.push_back(row.count.get());
        const auto outcome = testhost::call(row.nlhs, inputs);
        ASSERT_FALSE(outcome.raised) << row.why << ": " << outcome.error.message;
        ASSERT_NE(outcome.result, nullptr) << row.why;
        EXPECT_TRUE(outcome.slotSetBeforeData) << row.why;
        EXPECT_EQ(outcome.result->classId, mxINT32_CLASS) << row.why;
        EXPECT_EQ(outcome.result->rows, 5u) << row.why;
        EXPECT_EQ(outcome.result->columns, 1u) << row.why;
        EXPECT_EQ(testhost::entries(outcome.result), row.ranks) << row.why;
        // The host fills both slots with a marker and reports an unwritten one as null, so the
        // other branch proves that slot 2 is not written when it was not asked for.
        if (row.nlhs == 2) {
            ASSERT_NE(outcome.second, nullptr) << row.why;
            EXPECT_EQ(outcome.second->classId, mxINT32_CLASS) << row.why;
            EXPECT_EQ(testhost::entries(outcome.second), std::vector<std::int32_t>{row.fronts}) << row.why;
        } else {
            EXPECT_EQ(outcome.second, nullptr) << row.why << ": slot 2 is left alone";
        }
        EXPECT_EQ(objectives->real, before) << row.why;
        EXPECT_EQ(outcome.allocated, 0u) << row.why << ": scratch does not come from the host";
    }
}

TEST(FrontrankGateway, CountTestsComeFirstAndEndTheCall)
{
    auto objectives = doubles(1, 2, {1, 2});
    const std::vector<const mxArray*> one = {objectives.get()};
    const std::vector<const mxArray*> three = {objectives.get(), objectives.get(), objectives.get()};
    struct Row {
        const char* why;
        int nlhs;
        std::vector<const mxArray*> inputs;
        refusal::Expected expected;
    };
    // The third row has a wrong number of inputs and of outputs; expecting the input error fixes
    // which test runs first. The empty list passed below means that no other host call may be
    // made.
    const Row rows[] = {
        {"no input", 1, {}, {"frontrank:nrhs", "one or two inputs required."}},
        {"three inputs", 1, three, {"frontrank:nrhs", "one or two inputs required."}},
        {"no input, three outputs: inputs are tested first", 3, {}, {"frontrank:nrhs", "one or two inputs required."}},
        {"three outputs", 3, one, {"frontrank:nlhs", "One or two output arguments"}},
    };
    for (const Row& row : rows)
        refusal::expectRefused(row.why, row.nlhs, row.inputs, row.expected, {});
}

// objectives is checked by the code that checks frontmark's (whose tests
// cover every class); one row each shows that frontrank runs it.
TEST(FrontrankGateway, RefusesInputsBeforeCreatingAnything)
{
    auto objectives = doubles(1, 2, {1, 2});
    auto complexCount = scalar(mxDOUBLE_CLASS, 1);
    // Set before the array is moved into the table, after which complexCount no longer points to
    // it.
    complexCount->complex = true;
    struct Row {
        const char* why;
        std::unique_ptr<mxArray> objectives; // null: the conforming one
        std::unique_ptr<mxArray> count;      // null: no count
        refusal::Expected expected;
    };
    // These rows leave objectives null and so use the conforming matrix, which leaves the count as
    // the only possible reason for the refusal.
    Row rows[] = {
        {"NaN count",
         nullptr,
         scalar(mxDOUBLE_CLASS, NaN),
         {"frontrank:countValue",
          "count must not be NaN: give the number of columns to rank, or Inf to rank every column."}},
        {"complex count",
         nullptr,
         std::move(complexCount),
         {"frontrank:countClass",
          "count must be a real numeric or logical scalar, not a complex double array: convert it with real(count)."}},
        {"char count",
         nullptr,
         ofClass(mxCHAR_CLASS, 1, 1),
         {"frontrank:countClass",
          "count must be a real numeric or logical scalar, not a char array: give the number of columns to rank as "
          "a number."}},
        {"a pair as count",
         nullptr,
         doubles(1, 2, {1, 2}),
         {"frontrank:countSize",
          "count must be a scalar, not of size 1 x 2: give one number of columns to rank, or Inf for all."}},
        {"an empty count",
         nullptr,
         doubles(0, 0, {}),
         {"frontrank:countSize",
          "count must be a scalar, not of size 0 x 0: give one number of columns to rank, or Inf for all."}},
    };
    for (Row& row : rows) {
        std::vector<const mxArray*> inputs = {row.objectives ? row.objectives.get() : objectives.get()};
        if (row.count)
            inputs.push_back(row.count.get());
        // Two outputs are requested, so the check for untouched slots covers a call that would
        // have filled both. Neither the objectives may be read nor a result created before the
        // count has been refused.
        refusal::expectRefused(row.why, 2, inputs, row.expected, {"mxGetPr", "mxCreateNumericMatrix"});
    }
    // Here no count is passed, so the refusal must come from the objectives.
    for (const refusal::ObjectivesRow& row : refusal::objectivesRefusals("frontrank"))
        refusal::expectRefused(row.why + " objectives", 2, {row.input.get()}, row.expected,
                               {"mxGetPr", "mxCreateNumericMatrix"});
}

// An array of more than two dimensions is read as M x (the product of the
// others): a warning before anything is created, the ranks unchanged.
TEST(FrontrankGateway, WarnsOfObjectivesOfMoreThanTwoDimensions)
{
    auto objectives = threeFronts();
    // Four dimensions whose trailing product, 5 * 1 * 1, equals the 5 columns the array already
    // reports, so the ranks must be those of the plain 2 x 5 matrix.
    objectives->dimensions = {2, 5, 1, 1};
    const auto outcome = testhost::call(1, {objectives.get()});
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3, 1, 2}));
    // Ends the test unless there is exactly one warning, since the next line reads the first.
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0].id, "frontrank:objectivesDimensions");
    const auto warning = std::find(outcome.calls.begin(), outcome.calls.end(), "mexWarnMsgIdAndTxt");
    const auto creation = std::find(outcome.calls.begin(), outcome.calls.end(), "mxCreateNumericMatrix");
    EXPECT_LT(warning, creation) << "the warning comes before anything is created";
}

TEST(FrontrankGateway, EmptyShapes)
{
    struct Row {
        const char* why;
        mwSize rows, columns;
        std::vector<std::int32_t> ranks;
        std::int32_t fronts;
    };
    // The number of fronts is 0 only when there are no columns. Three columns without objectives
    // cannot dominate one another, so they share front 1 and the number is 1.
    const Row rows[] = {
        {"0 x 0", 0, 0, {}, 0},
        {"3 x 0", 3, 0, {}, 0},
        {"0 x 3: without objectives every column is in front 1", 0, 3, {1, 1, 1}, 1},
    };
    for (const Row& row : rows) {
        auto objectives = doubles(row.rows, row.columns, {});
        // Both outputs are requested, because the number of fronts is read from slot 2 below.
        const auto outcome = testhost::call(2, {objectives.get()});
        ASSERT_FALSE(outcome.raised) << row.why << ": " << outcome.error.message;
        EXPECT_EQ(outcome.result->rows, row.columns) << row.why;
        EXPECT_EQ(testhost::entries(outcome.result), row.ranks) << row.why;
        EXPECT_EQ(testhost::entries(outcome.second), std::vector<std::int32_t>{row.fronts}) << row.why;
    }
}

} // namespace
