/*
 * Drives the frontmark gateway through the test host and checks both what it returns and which
 * host calls it makes, in what order. A test builds input arrays, passes them to testhost::call
 * and reads the Outcome: output slots, call log, warnings and scratch counters. Where the answer
 * is not written out by hand, markFirstFront is run directly on the same values and the gateway
 * must agree with it. Refusals go through refusal::expectRefused. Result arrays belong to the host
 * and last until its next call, so they are read before another one starts.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mark_first_front.h"
#include "refusal_checks.h"
#include "test_host.h"

namespace {

using testhost::doubles;
using testhost::ofClass;

TEST(FrontmarkGateway, ConformingCallCreatesTheResultAndRunsTheKernel)
{
    // Values are stored column by column: the candidates are (0, 3), (1, 1), (3, 0) and (2, 2).
    // The second is smaller than the fourth in both objectives, so the fourth is dominated and the
    // expected entries are 1, 2, 3 and a closing -1.
    auto objectives = doubles(2, 4, {0, 3, 1, 1, 3, 0, 2, 2});
    const std::vector<double> before = objectives->real;
    const auto outcome = testhost::call(1, {objectives.get()});
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    ASSERT_NE(outcome.result, nullptr);
    // The calls after the input checks, in their fixed order. Only the end of the log is compared,
    // so the checks may ask the host whatever they need first.
    const std::vector<std::string> expected = {"mxGetN",    "mxGetM",      "mxGetPr",    "mxCreateNumericMatrix",
                                               "mxGetData", "takeScratch", "freeScratch"};
    // Stops the test when the log is shorter than seven calls; end() minus seven would otherwise
    // point before its beginning.
    ASSERT_GE(outcome.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(outcome.calls.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                       outcome.calls.end()),
              expected);
    EXPECT_TRUE(outcome.slotSetBeforeData) << "the result must be in slot 1 before the kernel fills it";
    EXPECT_EQ(outcome.result->classId, mxINT32_CLASS);
    EXPECT_EQ(outcome.result->rows, 4u);
    EXPECT_EQ(outcome.result->columns, 1u);
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3, -1}));
    // Compares the bytes, 8 doubles or 64 bytes, so even a change that == overlooks, such as 0
    // becoming -0, shows that the gateway wrote to its input.
    EXPECT_EQ(0, std::memcmp(before.data(), objectives->real.data(), before.size() * sizeof(double)));
    // takeScratch and freeScratch are still in the log above: the gateway asks for 0 bytes, gets
    // null and hands null back.
    EXPECT_EQ(outcome.largestScratch, 0u) << "four columns need no scratch";
    EXPECT_EQ(outcome.allocated, 0u) << "nothing comes from mxMalloc";
}

// Where the kernel asks for scratch, the gateway takes it from the scratch
// allocator after the result's entries, makes no host call until it has
// freed it, and never asks mxMalloc (which would end the call rather than
// fail). Given or refused, the result is that of the kernel without scratch.
TEST(FrontmarkGateway, ScratchIsTakenAfterTheResultFreedAndNeverNeeded)
{
    struct Row {
        std::int32_t M, N;
    };
    for (const Row row : {Row{2, 5000}, Row{3, 6000}, Row{5, 400}, Row{12, 300}}) {
        // Guards the test itself: a shape for which the kernel advises no scratch would pass
        // without exercising the allocator. Note the argument order, N before M.
        ASSERT_GT(frontScratchAdvised(row.N, row.M), 0u) << "M " << row.M << ", N " << row.N;
        std::vector<double> values(static_cast<std::size_t>(row.M) * static_cast<std::size_t>(row.N));
        // A coarse grid: dominated columns, duplicates and ties.
        std::uint64_t state = 12345;
        // A fixed seed gives the same values on every run. The unsigned product wraps modulo 2^64,
        // which is well defined, and the shift keeps the top four bits, so each value is a whole
        // number from 0 to 15. With M = 2 there are at most 16 x 16 = 256 different columns, so
        // 5000 columns must contain duplicates.
        for (double& v : values) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            v = static_cast<double>(state >> 60);
        }
        std::vector<std::int32_t> withoutScratch(static_cast<std::size_t>(row.N));
        // The reference result: the kernel called directly, without a scratch block. Both gateway
        // runs below must reproduce it exactly.
        markFirstFront(row.N, row.M, values.data(), withoutScratch.data());
        auto objectives = doubles(static_cast<mwSize>(row.M), static_cast<mwSize>(row.N), values);
        for (const auto scratch : {testhost::Scratch::Give, testhost::Scratch::Refuse}) {
            const bool refused = scratch == testhost::Scratch::Refuse;
            // The false makes an error call throw, as in a host that ends the invocation, so an
            // unexpected refusal shows up in outcome.raised.
            const auto outcome = testhost::call(1, {objectives.get()}, false, scratch);
            const std::string why =
                "M " + std::to_string(row.M) + ", N " + std::to_string(row.N) + (refused ? ", scratch refused" : "");
            ASSERT_FALSE(outcome.raised) << why << ": " << outcome.error.message;
            const std::vector<std::string> expected = {
                "mxGetN", "mxGetM", "mxGetPr", "mxCreateNumericMatrix", "mxGetData", "takeScratch", "freeScratch"};
            ASSERT_GE(outcome.calls.size(), expected.size()) << why;
            EXPECT_EQ(std::vector<std::string>(outcome.calls.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                               outcome.calls.end()),
                      expected)
                << why;
            EXPECT_TRUE(outcome.slotSetBeforeData) << why;
            EXPECT_EQ(outcome.allocated, 0u) << why << ": scratch from mxMalloc";
            // Holds for the refused run too, because the host notes the size of a request before
            // it decides whether to grant it.
            EXPECT_EQ(outcome.largestScratch, frontScratchAdvised(row.N, row.M)) << why;
            // One request per call: it counts as taken or as refused, so the two counters swap
            // between 1 and 0 from one run to the other.
            EXPECT_EQ(outcome.scratchTaken, refused ? 0u : 1u) << why;
            EXPECT_EQ(outcome.scratchRefused, refused ? 1u : 0u) << why;
            // Counted when the call has ended, before the host clears its own list of blocks, so a
            // block the gateway forgot is still there to be seen.
            EXPECT_EQ(outcome.scratchOutstanding, 0u) << why << ": scratch not freed";
            // Freeing null is not counted, so the refused run may pass the null it was given to
            // freeScratch.
            EXPECT_EQ(outcome.scratchForeignFrees, 0u) << why;
            EXPECT_EQ(testhost::entries(outcome.result), withoutScratch) << why;
        }
    }
}

// The empty last argument of expectRefused demands that the error is the single host call: the
// counts arrive as plain arguments, so nothing about the arrays may be asked before they are
// tested.
TEST(FrontmarkGateway, CountTestsComeFirstAndEndTheCall)
{
    auto objectives = doubles(1, 2, {1, 2});
    const std::vector<const mxArray*> one = {objectives.get()};
    const std::vector<const mxArray*> two = {objectives.get(), objectives.get()};
    struct Row {
        const char* why;
        int nlhs;
        std::vector<const mxArray*> inputs;
        refusal::Expected expected;
    };
    // The third row breaks both rules at once and expects the input error, which fixes the order
    // of the two tests.
    const Row rows[] = {
        {"no input", 1, {}, {"frontmark:nrhs", "one input required."}},
        {"two inputs", 1, two, {"frontmark:nrhs", "one input required."}},
        {"no input, no output: inputs are tested first", 0, {}, {"frontmark:nrhs", "one input required."}},
        {"a statement call", 0, one, {"frontmark:nlhs", "One output argument"}},
        {"two outputs", 2, one, {"frontmark:nlhs", "One output argument"}},
    };
    for (const Row& row : rows)
        refusal::expectRefused(row.why, row.nlhs, row.inputs, row.expected, {});
}

TEST(FrontmarkGateway, RefusesInputsOutsideTheDataModelBeforeCreatingAnything)
{
    // The table is built with this plug-in's name as identifier prefix. The forbidden calls show
    // that a refused matrix is neither read nor warned about, and that no result is created for
    // it.
    for (const refusal::ObjectivesRow& row : refusal::objectivesRefusals("frontmark"))
        refusal::expectRefused(row.why, 1, {row.input.get()}, row.expected,
                               {"mxGetPr", "mxCreateNumericMatrix", "mexWarnMsgIdAndTxt"});
}

// The transposed-objectives rule at its edges: at least 50 rows and at least
// five times as many rows as columns. The warning comes among the input
// checks and leaves the result as it is.
TEST(FrontmarkGateway, WarnsOfTransposedObjectivesOnlyWhereNoProblemHasThatShape)
{
    struct Row {
        const char* why;
        mwSize rows, columns;
        bool warns;
    };
    // The rows sit on both sides of each limit. 50 x 10 warns since 50 = 5 * 10, while 50 x 11
    // would need 55 rows and 100 x 21 would need 105. 49 x 1 has the ratio but too few rows. 60 x
    // 0 meets both limits and still must stay silent, as there is no candidate to misread.
    const Row rows[] = {
        {"92 candidates of 3 objectives, as rows", 92, 3, true},
        {"the smallest shape that warns", 50, 10, true},
        {"one candidate as a column of 50", 50, 1, true},
        {"49 rows: a many-objective problem", 49, 1, false},
        {"50 objectives, 11 candidates", 50, 11, false},
        {"100 objectives, 21 candidates", 100, 21, false},
        {"100 x 20", 100, 20, true},
        {"3 objectives, 92 candidates", 3, 92, false},
        {"15 objectives, 1 candidate", 15, 1, false},
        {"no columns", 60, 0, false},
    };
    for (const Row& row : rows) {
        std::vector<double> values(row.rows * row.columns);
        // Runs through 0, 2, 4, 1, 3 and repeats. With 92 rows successive columns start at
        // different points of that cycle; with 50 or 100 rows they are all equal, so duplicates
        // are covered as well.
        for (std::size_t v = 0; v < values.size(); ++v)
            values[v] = static_cast<double>((v * 7) % 5);
        auto objectives = doubles(row.rows, row.columns, values);
        const auto outcome = testhost::call(1, {objectives.get()});
        ASSERT_FALSE(outcome.raised) << row.why << ": " << outcome.error.message;
        std::vector<std::int32_t> expected(row.columns);
        // The kernel takes the number of columns first and the number of rows second, the reverse
        // of doubles().
        markFirstFront(static_cast<std::int32_t>(row.columns), static_cast<std::int32_t>(row.rows), values.data(),
                       expected.data());
        EXPECT_EQ(testhost::entries(outcome.result), expected) << row.why;
        EXPECT_EQ(outcome.warnings.size(), row.warns ? 1u : 0u) << row.why;
        // The checks below read warnings[0] and look for the warning in the log, so they apply
        // only to shapes that warned.
        if (outcome.warnings.empty())
            continue;
        EXPECT_EQ(outcome.warnings[0].id, "frontmark:objectivesTransposed") << row.why;
        const auto warning = std::find(outcome.calls.begin(), outcome.calls.end(), "mexWarnMsgIdAndTxt");
        const auto creation = std::find(outcome.calls.begin(), outcome.calls.end(), "mxCreateNumericMatrix");
        EXPECT_LT(warning, creation) << row.why << ": the warning comes among the input checks";
        // The search starts at the creation, so it finds a size query made after the result
        // exists; the gateway must have read N by then.
        EXPECT_EQ(std::find(creation, outcome.calls.end(), "mxGetN"), outcome.calls.end())
            << row.why << ": the fixed sequence of host calls follows the checks";
    }
    // 92 * 3 = 276 equal values; only the shape matters here. at(0) throws when there is no
    // warning, which fails the test instead of reading past the end.
    auto objectives = doubles(92, 3, std::vector<double>(276, 1.0));
    EXPECT_EQ(testhost::call(1, {objectives.get()}).warnings.at(0).message,
              "objectives is 92 x 3, read as 3 candidates of 92 objectives each. Candidates are columns: if yours "
              "are rows, pass objectives'.");
}

// An array of more than two dimensions is read as M x (the product of the
// others): a warning among the input checks, the result unchanged.
TEST(FrontmarkGateway, WarnsOfObjectivesOfMoreThanTwoDimensions)
{
    const std::vector<double> values = {0, 3, 1, 1, 3, 0, 2, 2};
    auto objectives = doubles(2, 4, values);
    // Rows and columns stay 2 and 4, and that is what mxGetM and mxGetN report, the 4 being 2 * 2.
    // The dimension list changes only what mxGetNumberOfDimensions and mxGetDimensions answer.
    objectives->dimensions = {2, 2, 2};
    const auto outcome = testhost::call(1, {objectives.get()});
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3, -1}));
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0].id, "frontmark:objectivesDimensions");
    EXPECT_EQ(outcome.warnings[0].message,
              "objectives is 2 x 2 x 2, an array of 3 dimensions: it is read as 2 x 4, one candidate per column. "
              "Give a matrix, for example reshape(objectives, 2, []) for this reading.");
    const auto warning = std::find(outcome.calls.begin(), outcome.calls.end(), "mexWarnMsgIdAndTxt");
    const auto creation = std::find(outcome.calls.begin(), outcome.calls.end(), "mxCreateNumericMatrix");
    EXPECT_LT(warning, creation) << "the warning comes among the input checks";
    const std::vector<std::string> fixed = {"mxGetN",    "mxGetM",      "mxGetPr",    "mxCreateNumericMatrix",
                                            "mxGetData", "takeScratch", "freeScratch"};
    ASSERT_GE(outcome.calls.size(), fixed.size());
    EXPECT_EQ(std::vector<std::string>(outcome.calls.end() - static_cast<std::ptrdiff_t>(fixed.size()),
                                       outcome.calls.end()),
              fixed)
        << "the fixed sequence of host calls follows the checks";
}

TEST(FrontmarkGateway, EmptyShapes)
{
    struct Row {
        const char* why;
        mwSize rows, columns;
        std::vector<std::int32_t> expected;
    };
    // The result has one row per column of the input, so without columns it is 0 x 1, and with
    // three columns of no objectives each of them stays in the front.
    const Row rows[] = {
        {"0 x 0", 0, 0, {}},
        {"3 x 0", 3, 0, {}},
        {"0 x 3: without objectives nothing dominates", 0, 3, {1, 2, 3}},
    };
    for (const Row& row : rows) {
        // No values are stored, so mxGetPr may return null; the gateway has to get through these
        // shapes without reading an objective.
        auto objectives = doubles(row.rows, row.columns, {});
        const auto outcome = testhost::call(1, {objectives.get()});
        ASSERT_FALSE(outcome.raised) << row.why << ": " << outcome.error.message;
        EXPECT_EQ(outcome.result->rows, row.columns) << row.why;
        EXPECT_EQ(outcome.result->columns, 1u) << row.why;
        EXPECT_EQ(testhost::entries(outcome.result), row.expected) << row.why;
    }
}

} // namespace
