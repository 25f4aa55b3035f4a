// markFirstFront against the reference kernel on decoded problems: the result
// vectors must be identical, nothing may be written outside the result (guard
// entries on both sides) or into the input, and nothing read outside it
// (AddressSanitizer: the input array has exactly its stated size). Every
// path of the variant table runs, the scratch path with a block of exactly
// the bytes it needs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "front_variants.h"
#include "kernel_problems.h"
#include "mark_first_front.h"
#include "reference_kernels.h"

namespace {

std::vector<std::int32_t> run(decltype(&markFirstFront) kernel, const corpus::FrontProblem& p, const char* name)
{
    std::vector<std::int32_t> buffer = testsupport::guardedResult(p.N);
    kernel(p.N, p.M, p.objectives.data(), testsupport::entries(buffer));
    return fuzz::unguard(buffer, name, p.M, p.N);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const corpus::FrontProblem problem = fuzz::decodeFrontProblem(bytes);
    const std::vector<double> before = problem.objectives;

    const std::vector<std::int32_t> expected = run(reference::markFirstFront, problem, "reference::markFirstFront");
    for (std::size_t j = 0; j < expected.size(); ++j)
        FUZZ_CHECK(expected[j] == NO_COLUMN || expected[j] == static_cast<std::int32_t>(j) + 1, "entry %zu is %d", j,
                   expected[j]);
    for (const variants::FrontVariant& v : variants::FRONT_VARIANTS) {
        const std::vector<std::int32_t> shipped = run(v.mark, problem, v.name);
        for (std::size_t j = 0; j < shipped.size(); ++j)
            FUZZ_CHECK(shipped[j] == expected[j], "entry %zu: %s %d, reference %d (M %d, N %d)", j, v.name, shipped[j],
                       expected[j], problem.M, problem.N);
    }
    FUZZ_CHECK(before.empty()
                   || std::memcmp(before.data(), problem.objectives.data(), before.size() * sizeof(double)) == 0,
               "the input changed");
    return 0;
}
