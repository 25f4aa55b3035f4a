// The conepick gateway against the test host, with decoded calls: any
// argument counts and any classes, complexities, sparsities and shapes. Each
// call must raise an error or return a well-formed N x 1 int32 result (N the
// columns of objectives), never read or write outside an array
// (AddressSanitizer), and, when it accepts full real double inputs, return
// what the reference kernel gives for them.
#include <cstdint>
#include <vector>

#include "host_arrays.h"
#include "reference_kernels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const fuzz::Call call = fuzz::decodeCall(bytes, 5);
    const auto before = fuzz::snapshot(call);
    const testhost::Outcome outcome = testhost::call(call.nlhs, call.inputs, call.errorReturns);
    const std::vector<std::int32_t> picks =
        fuzz::checkOutcome(call, outcome, 5, "conepick", "Five inputs required.", before);
    if (outcome.raised)
        return 0;

    const auto& in = call.inputs;
    const std::uint64_t rows = in[0]->rows, columns = in[0]->columns;
    const bool conforming = fuzz::isFullRealDouble(in[0]) && fuzz::isFullRealDouble(in[1])
                            && fuzz::isFullRealDouble(in[2]) && fuzz::isFullRealDouble(in[3])
                            && in[1]->real.size() >= rows * columns && in[2]->real.size() >= rows
                            && in[3]->real.size() >= rows;
    if (!conforming)
        return 0;
    std::vector<std::int32_t> expected(picks.size());
    reference::selectInCone(static_cast<std::int32_t>(rows), static_cast<std::int32_t>(columns), expected.data(),
                            in[0]->real.data(), in[1]->real.data(), in[2]->real.data(), in[3]->real.data(),
                            mxGetScalar(in[4]));
    FUZZ_CHECK(picks == expected, "conepick differs from the reference kernel (%zu x %zu)",
               static_cast<std::size_t>(rows), static_cast<std::size_t>(columns));
    return 0;
}
