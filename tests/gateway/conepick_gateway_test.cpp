#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_host.h"

namespace {

using testhost::doubles;
using testhost::ofClass;

const std::uint64_t TWO_TO_31 = std::uint64_t(1) << 31;

// A conforming 2-objective, 3-column problem and its inputs.
struct Inputs {
    std::unique_ptr<mxArray> objectives = doubles(2, 3, {0.1, 0.9, 0.5, 0.5, 0.9, 0.1});
    std::unique_ptr<mxArray> directions = doubles(2, 3, {0, 1, 1, 1, 1, 0});
    std::unique_ptr<mxArray> ideal = doubles(1, 2, {0, 0});
    std::unique_ptr<mxArray> nadir = doubles(2, 1, {1, 1});
    std::unique_ptr<mxArray> maxAngle = doubles(1, 1, {0.2});

    std::vector<const mxArray*> all() const
    {
        return {objectives.get(), directions.get(), ideal.get(), nadir.get(), maxAngle.get()};
    }
};

const std::vector<std::string> SUCCESS_CALLS = {
    "mxGetN", "mxGetM", "mxGetPr", "mxGetPr", "mxGetPr", "mxGetPr",
    "mxGetScalar", "mxCreateNumericMatrix", "mxGetData",
};

// The calls after the input checks: from the first mxGetN that follows the
// last check.
std::vector<std::string> afterChecks(const std::vector<std::string>& calls)
{
    const std::size_t start = calls.size() >= SUCCESS_CALLS.size() ? calls.size() - SUCCESS_CALLS.size() : 0;
    return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(start), calls.end());
}

TEST(ConepickGateway, ConformingCallCreatesTheResultAndRunsTheKernel)
{
    Inputs in;
    const std::vector<double> before = in.objectives->real;
    const auto outcome = testhost::call(1, in.all());
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    ASSERT_NE(outcome.result, nullptr);
    EXPECT_EQ(afterChecks(outcome.calls), SUCCESS_CALLS);
    EXPECT_TRUE(outcome.slotSetBeforeData) << "the result must be in slot 1 before the kernel fills it";
    EXPECT_EQ(outcome.result->classId, mxINT32_CLASS);
    EXPECT_EQ(outcome.result->rows, 3u);
    EXPECT_EQ(outcome.result->columns, 1u);
    EXPECT_FALSE(outcome.result->complex);
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(0, std::memcmp(before.data(), in.objectives->real.data(), before.size() * sizeof(double)));
}

TEST(ConepickGateway, CountTestsComeFirstAndEndTheCall)
{
    Inputs in;
    const auto five = in.all();
    std::vector<const mxArray*> four(five.begin(), five.end() - 1);
    std::vector<const mxArray*> six = five;
    six.push_back(in.maxAngle.get());
    struct Row {
        const char* why;
        int nlhs;
        std::vector<const mxArray*> inputs;
        const char* id;
        const char* message;
    };
    const Row rows[] = {
        {"four inputs", 1, four, "conepick:nrhs", "Five inputs required."},
        {"six inputs", 1, six, "conepick:nrhs", "Five inputs required."},
        {"no inputs, no output: inputs are tested first", 0, {}, "conepick:nrhs", "Five inputs required."},
        {"a statement call", 0, five, "conepick:nlhs", "One output argument"},
        {"two outputs", 2, five, "conepick:nlhs", "One output argument"},
    };
    for (const Row& row : rows) {
        for (bool errorReturns : {false, true}) {
            const auto outcome = testhost::call(row.nlhs, row.inputs, errorReturns);
            const std::string why = std::string(row.why) + (errorReturns ? ", error call returns" : "");
            EXPECT_TRUE(outcome.raised) << why;
            EXPECT_EQ(outcome.error.id, row.id) << why;
            EXPECT_EQ(outcome.error.message, row.message) << why;
            EXPECT_EQ(outcome.calls, std::vector<std::string>{"mexErrMsgIdAndTxt"}) << why << ": nothing else is asked of the host";
            EXPECT_TRUE(outcome.slotUntouched) << why;
        }
    }
}

TEST(ConepickGateway, RefusesInputsOutsideTheDataModelBeforeCreatingAnything)
{
    auto complexArray = doubles(2, 3, std::vector<double>(6, 0.5));
    complexArray->complex = true;
    auto sparseArray = doubles(2, 3, std::vector<double>(6, 0.5));
    sparseArray->sparse = true;
    auto complexScalar = doubles(1, 1, {0.2});
    complexScalar->complex = true;

    struct Row {
        const char* why;
        std::size_t position;
        std::unique_ptr<mxArray> input;
        const char* id;
        const char* message;
    };
    Row rows[] = {
        {"complex objectives", 0, std::move(complexArray), "conepick:objectivesClass",
         "objectives must be a full real double array, not a complex double array."},
        {"sparse objectives", 0, std::move(sparseArray), "conepick:objectivesClass",
         "objectives must be a full real double array, not a sparse double array."},
        {"int32 objectives", 0, ofClass(mxINT32_CLASS, 2, 3), "conepick:objectivesClass",
         "objectives must be a full real double array, not a int32 array."},
        {"2^31 columns", 0, doubles(0, TWO_TO_31, {}), "conepick:objectivesSize",
         "objectives must have fewer than 2^31 rows and columns, not 0 x 2147483648."},
        {"2^31 rows", 0, doubles(TWO_TO_31, 0, {}), "conepick:objectivesSize",
         "objectives must have fewer than 2^31 rows and columns, not 2147483648 x 0."},
        {"single directions", 1, ofClass(mxSINGLE_CLASS, 2, 3), "conepick:directionsClass",
         "directions must be a full real double array, not a single array."},
        {"too few directions", 1, doubles(2, 2, {1, 1, 1, 1}), "conepick:directionsSize",
         "directions must hold at least 6 values (as many as objectives), not 4."},
        {"logical ideal", 2, ofClass(mxLOGICAL_CLASS, 1, 2), "conepick:idealClass",
         "ideal must be a full real double array, not a logical array."},
        {"ideal too short", 2, doubles(1, 1, {0}), "conepick:idealSize",
         "ideal must hold at least 2 values (one per row of objectives), not 1."},
        {"char nadir", 3, ofClass(mxCHAR_CLASS, 1, 2), "conepick:nadirClass",
         "nadir must be a full real double array, not a char array."},
        {"empty nadir", 3, doubles(0, 0, {}), "conepick:nadirSize",
         "nadir must hold at least 2 values (one per row of objectives), not 0."},
        {"cell maxAngle", 4, ofClass(mxCELL_CLASS, 1, 1), "conepick:maxAngleClass",
         "maxAngle must be a real numeric or logical scalar, not a cell array."},
        {"complex maxAngle", 4, std::move(complexScalar), "conepick:maxAngleClass",
         "maxAngle must be a real numeric or logical scalar, not a complex double array."},
        {"two maxAngles", 4, doubles(1, 2, {0.1, 0.2}), "conepick:maxAngleSize",
         "maxAngle must be a scalar, not a 1 x 2 array."},
        {"empty maxAngle", 4, doubles(0, 0, {}), "conepick:maxAngleSize",
         "maxAngle must be a scalar, not a 0 x 0 array."},
    };
    for (Row& row : rows) {
        for (bool errorReturns : {false, true}) {
            Inputs in;
            auto inputs = in.all();
            inputs[row.position] = row.input.get();
            const auto outcome = testhost::call(1, inputs, errorReturns);
            const std::string why = std::string(row.why) + (errorReturns ? ", error call returns" : "");
            EXPECT_TRUE(outcome.raised) << why;
            EXPECT_EQ(outcome.error.id, row.id) << why;
            EXPECT_EQ(outcome.error.message, row.message) << why;
            ASSERT_FALSE(outcome.calls.empty());
            EXPECT_EQ(outcome.calls.back(), "mexErrMsgIdAndTxt") << why << ": nothing after the error";
            for (const std::string& name : outcome.calls)
                EXPECT_TRUE(name != "mxGetPr" && name != "mxCreateNumericMatrix" && name != "mxGetScalar")
                    << why << ": " << name << " before the error";
            EXPECT_TRUE(outcome.slotUntouched) << why;
        }
    }
}

TEST(ConepickGateway, AcceptsWhatTheDataModelAllows)
{
    // Any real numeric or logical scalar serves as maxAngle; extra direction
    // columns and extra ideal/nadir values are ignored; 0 x 3 objectives give
    // three entries of -1, 0 x 0 an empty result.
    auto int8Angle = ofClass(mxINT8_CLASS, 1, 1);
    int8Angle->real = {0};
    auto logicalAngle = ofClass(mxLOGICAL_CLASS, 1, 1);
    logicalAngle->real = {1};
    {
        Inputs in;
        in.maxAngle = std::move(int8Angle);
        EXPECT_EQ(testhost::entries(testhost::call(1, in.all()).result), (std::vector<std::int32_t>{-1, -1, -1}));
    }
    {
        Inputs in;
        in.maxAngle = std::move(logicalAngle);
        in.directions = doubles(2, 4, {0, 1, 1, 1, 1, 0, 1, 1});
        in.ideal = doubles(1, 3, {0, 0, 7});
        in.nadir = doubles(3, 1, {1, 1, 7});
        EXPECT_EQ(testhost::entries(testhost::call(1, in.all()).result), (std::vector<std::int32_t>{1, 2, 3}));
    }
    {
        Inputs in;
        in.objectives = doubles(0, 3, {});
        in.ideal = doubles(0, 0, {});
        in.nadir = doubles(0, 0, {});
        const auto outcome = testhost::call(1, in.all());
        ASSERT_FALSE(outcome.raised) << outcome.error.message;
        EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{-1, -1, -1}));
    }
    {
        Inputs in;
        in.objectives = doubles(0, 0, {});
        const auto outcome = testhost::call(1, in.all());
        ASSERT_FALSE(outcome.raised) << outcome.error.message;
        EXPECT_EQ(outcome.result->rows, 0u);
        EXPECT_EQ(outcome.result->columns, 1u);
    }
}

} // namespace
