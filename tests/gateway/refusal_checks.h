// What every refused call of a gateway must show, checked with the host's
// error call both ending the invocation (as a real host does) and returning
// (where the gateway must return at once by itself).
#ifndef CONEFRONT_TEST_REFUSAL_CHECKS_H
#define CONEFRONT_TEST_REFUSAL_CHECKS_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_host.h"

namespace refusal {

// A refusal expected of a call: its identifier and message.
struct Expected {
    const char* id;
    const char* message;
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

} // namespace refusal

#endif
