// The frontrank gateway against the test host, with decoded calls: any
// argument counts and any classes, complexities, sparsities, shapes and
// values of objectives and count. Each call must raise an error or return a
// well-formed result (ranks an N x 1 int32 column of front numbers or
// UNRANKED, N the columns of objectives; with two outputs a 1 x 1 int32
// number of fronts), never read or write outside an array
// (AddressSanitizer), change no input, and, when it accepts the call, return
// what the reference kernel gives for it. It takes nothing from mxMalloc,
// and whatever scratch it takes it frees.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "host_arrays.h"
#include "rank_fronts.h"
#include "reference_kernels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const fuzz::Call call = fuzz::decodeCall(bytes, 2);
    const auto before = fuzz::snapshot(call);
    const testhost::Outcome outcome = testhost::call(call.nlhs, call.inputs, call.errorReturns);
    fuzz::checkInputsUnchanged(call, before, "frontrank");
    FUZZ_CHECK(outcome.allocated == 0, "%zu blocks from mxMalloc", outcome.allocated);
    FUZZ_CHECK(outcome.scratchOutstanding == 0 && outcome.scratchForeignFrees == 0,
               "%zu scratch blocks not freed, %zu foreign frees", outcome.scratchOutstanding,
               outcome.scratchForeignFrees);

    const int nrhs = static_cast<int>(call.inputs.size());
    if (nrhs < 1 || nrhs > 2 || call.nlhs > 2) {
        FUZZ_CHECK(outcome.raised, "frontrank accepted %d inputs and %d outputs", nrhs, call.nlhs);
        const char* message = nrhs < 1 || nrhs > 2 ? "one or two inputs required." : "One or two output arguments";
        FUZZ_CHECK(outcome.error.message == message, "frontrank with %d inputs, %d outputs: \"%s\"", nrhs, call.nlhs,
                   outcome.error.message.c_str());
    }
    if (outcome.raised) {
        fuzz::checkRefusal(outcome, "frontrank");
        return 0;
    }

    // Accepted: objectives is a full real double array and count, if any, a
    // real scalar that is not NaN.
    const mxArray* objectives = call.inputs[0];
    FUZZ_CHECK(fuzz::isFullRealDouble(objectives), "frontrank accepted objectives of class %d",
               static_cast<int>(objectives->classId));
    const mwSize N = objectives->columns;
    const mxArray* ranks = outcome.result;
    FUZZ_CHECK(ranks != nullptr && ranks->classId == mxINT32_CLASS && !ranks->complex && ranks->rows == N
                   && ranks->columns == 1 && ranks->int32s.size() == N,
               "frontrank returned no N x 1 int32 ranks for %zu columns", static_cast<std::size_t>(N));
    FUZZ_CHECK(outcome.slotSetBeforeData, "frontrank filled a result before storing it in its slot");
    if (call.nlhs == 2) {
        FUZZ_CHECK(outcome.second != nullptr && outcome.second->classId == mxINT32_CLASS
                       && outcome.second->int32s.size() == 1,
                   "frontrank returned no 1 x 1 int32 number of fronts");
    } else {
        FUZZ_CHECK(outcome.second == nullptr, "frontrank wrote output slot 2 for %d outputs", call.nlhs);
    }

    double count = std::numeric_limits<double>::infinity();
    if (nrhs == 2)
        count = mxGetScalar(call.inputs[1]);
    FUZZ_CHECK(count == count, "frontrank accepted a NaN count");
    const auto n = static_cast<std::int32_t>(N);
    const std::int32_t columns = !(count > 0) ? 0 : count >= n ? n : static_cast<std::int32_t>(std::ceil(count));
    std::vector<std::int32_t> expected(N);
    const std::int32_t fronts = reference::rankFronts(n, static_cast<std::int32_t>(objectives->rows),
                                                      objectives->real.data(), expected.data(), columns);
    FUZZ_CHECK(ranks->int32s == expected, "frontrank differs from the reference kernel (%zu x %zu, count %g)",
               static_cast<std::size_t>(objectives->rows), static_cast<std::size_t>(N), count);
    if (call.nlhs == 2)
        FUZZ_CHECK(outcome.second->int32s[0] == fronts, "frontrank gave %d fronts, the reference %d",
                   outcome.second->int32s[0], fronts);
    return 0;
}
