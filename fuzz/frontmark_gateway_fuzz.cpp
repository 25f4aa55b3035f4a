// The frontmark gateway against the test host, with decoded calls: any
// argument counts and any classes, complexities, sparsities and shapes. Each
// call must raise an error or return a well-formed N x 1 int32 result (N the
// columns of objectives), never read or write outside an array
// (AddressSanitizer), and, when it accepts a full real double input, return
// what the reference kernel gives for it. It takes nothing from mxMalloc,
// and whatever scratch it takes it frees.
#include <cstdint>
#include <vector>

#include "host_arrays.h"
#include "reference_kernels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const fuzz::Call call = fuzz::decodeCall(bytes, 1);
    const auto before = fuzz::snapshot(call);
    const testhost::Outcome outcome = testhost::call(call.nlhs, call.inputs, call.errorReturns);
    const std::vector<std::int32_t> front =
        fuzz::checkOutcome(call, outcome, 1, "frontmark", "one input required.", before);
    FUZZ_CHECK(outcome.allocated == 0, "%zu blocks from mxMalloc", outcome.allocated);
    FUZZ_CHECK(outcome.scratchOutstanding == 0 && outcome.scratchForeignFrees == 0,
               "%zu scratch blocks not freed, %zu foreign frees", outcome.scratchOutstanding,
               outcome.scratchForeignFrees);
    if (outcome.raised || !fuzz::isFullRealDouble(call.inputs[0]))
        return 0;

    const mxArray* objectives = call.inputs[0];
    std::vector<std::int32_t> expected(front.size());
    reference::markFirstFront(static_cast<std::int32_t>(objectives->columns),
                              static_cast<std::int32_t>(objectives->rows), objectives->real.data(), expected.data());
    FUZZ_CHECK(front == expected, "frontmark differs from the reference kernel (%zu x %zu)",
               static_cast<std::size_t>(objectives->rows), static_cast<std::size_t>(objectives->columns));
    for (std::size_t j = 0; j < front.size(); ++j)
        FUZZ_CHECK(front[j] == NO_COLUMN || front[j] == static_cast<std::int32_t>(j) + 1, "entry %zu is %d", j,
                   front[j]);
    return 0;
}
