// What every refused call of a gateway must show, checked with the host's
// error call both ending the invocation (as a real host does) and returning
// (where the gateway must return at once by itself).
#ifndef CONEFRONT_TEST_REFUSAL_CHECKS_H
#define CONEFRONT_TEST_REFUSAL_CHECKS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_host.h"

namespace refusal {

// A refusal expected of a call: its identifier and message.
struct Expected {
    std::string id;
    std::string message;
};

// Calls the gateway both ways and checks, each time: the error was raised with
// `expected`, it was the last host call, no host call named in `notBefore`
// came before it (an empty list: the error call was the only host call), and
// the output slots hold what the host supplied.
inline void expectRefused(const std::string& why, int nlhs, const std::vector<const mxArray*>& inputs,
                          Expected expected, const std::vector<std::string>& notBefore)
{
    for (bool errorReturns : {false, true}) {
        const testhost::Outcome outcome = testhost::call(nlhs, inputs, errorReturns);
        const std::string how = why + (errorReturns ? ", error call returns" : "");
        EXPECT_TRUE(outcome.raised) << how;
        EXPECT_EQ(outcome.error.id, expected.id) << how;
        EXPECT_EQ(outcome.error.message, expected.message) << how;
        EXPECT_TRUE(outcome.slotUntouched) << how;
        if (notBefore.empty()) {
            EXPECT_EQ(outcome.calls, std::vector<std::string>{"mexErrMsgIdAndTxt"})
                << how << ": nothing else is asked of the host";
            continue;
        }
        ASSERT_FALSE(outcome.calls.empty()) << how;
        EXPECT_EQ(outcome.calls.back(), "mexErrMsgIdAndTxt") << how << ": nothing after the error";
        for (const std::string& name : outcome.calls)
            for (const std::string& forbidden : notBefore)
                EXPECT_NE(name, forbidden) << how << ": " << name << " before the error";
    }
}

// The objectives that checkObjectives (common/mex_inputs.h) refuses, for
// every plug-in whose first input is an objective matrix: each gateway test
// runs the table with its own name, to show that its objectives go through
// the check before anything is read or created.
struct ObjectivesRow {
    std::string why;
    std::unique_ptr<mxArray> input;
    Expected expected;
};

inline std::vector<ObjectivesRow> objectivesRefusals(const std::string& plugin)
{
    using testhost::doubles;
    using testhost::ofClass;
    const std::uint64_t twoTo31 = std::uint64_t(1) << 31;
    const std::string classId = plugin + ":objectivesClass";
    const std::string sizeId = plugin + ":objectivesSize";
    const std::string must = "objectives must be a full real double array, not ";
    auto complexArray = doubles(2, 2, {1, 2, 3, 4});
    complexArray->complex = true;
    auto sparseArray = doubles(2, 2, {1, 2, 3, 4});
    sparseArray->sparse = true;
    auto sparseLogical = ofClass(mxLOGICAL_CLASS, 2, 2);
    sparseLogical->sparse = true;
    std::vector<ObjectivesRow> rows;
    rows.push_back({"complex", std::move(complexArray),
                    {classId, must + "a complex double array: convert it with real(objectives)."}});
    rows.push_back({"sparse", std::move(sparseArray),
                    {classId, must + "a sparse double array: convert it with full(objectives)."}});
    rows.push_back({"sparse logical: both conversions", std::move(sparseLogical),
                    {classId, must + "a sparse logical array: convert it with double(full(objectives))."}});
    rows.push_back({"uint8: a, not an", ofClass(mxUINT8_CLASS, 2, 2),
                    {classId, must + "a uint8 array: convert it with double(objectives)."}});
    rows.push_back({"int32: an", ofClass(mxINT32_CLASS, 2, 3),
                    {classId, must + "an int32 array: convert it with double(objectives)."}});
    rows.push_back({"int64: an", ofClass(mxINT64_CLASS, 2, 2),
                    {classId, must + "an int64 array: convert it with double(objectives)."}});
    rows.push_back({"cell", ofClass(mxCELL_CLASS, 1, 1),
                    {classId, must + "a cell array: convert it with cell2mat(objectives)."}});
    rows.push_back({"struct: no conversion offered", ofClass(mxSTRUCT_CLASS, 1, 1),
                    {classId, must + "a struct array."}});
    rows.push_back({"2^31 columns", doubles(0, twoTo31, {}),
                    {sizeId, "objectives must have fewer than 2^31 rows and columns, not 0 x 2147483648."}});
    rows.push_back({"2^31 rows", doubles(twoTo31, 0, {}),
                    {sizeId, "objectives must have fewer than 2^31 rows and columns, not 2147483648 x 0."}});
    return rows;
}

} // namespace refusal

#endif
