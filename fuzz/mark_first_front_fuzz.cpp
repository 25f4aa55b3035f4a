// markFirstFront against the reference kernel on decoded problems: the result
// vectors must be identical, nothing may be written outside the result (guard
// entries on both sides) or into the input, and nothing read outside it
// (AddressSanitizer: the input array has exactly its stated size). The
// scratch path runs too, with a block of exactly the bytes it needs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel_problems.h"
#include "mark_first_front.h"
#include "reference_kernels.h"

namespace {

std::vector<std::int32_t> run(decltype(&markFirstFront) kernel, const corpus::FrontProblem& p, const char* name)
{
    std::vector<std::int32_t> buffer = fuzz::guardedResult(p.N);
    kernel(p.N, p.M, p.objectives.data(), buffer.data() + fuzz::GUARD);
    return fuzz::unguard(buffer, name, p.M, p.N);
}

// The scratch path, its block on the heap at exactly its size.
void markWithExactScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    const std::size_t bytes = frontScratchPathBytes(N, M);
    std::vector<unsigned char> scratch(bytes);
    markFirstFrontWithScratch(N, M, objectives, front, scratch.data(), bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const corpus::FrontProblem problem = fuzz::decodeFrontProblem(bytes);
    const std::vector<double> before = problem.objectives;

    const std::vector<std::int32_t> shipped = run(markFirstFront, problem, "markFirstFront");
    const std::vector<std::int32_t> withScratch = run(markWithExactScratch, problem, "markFirstFrontWithScratch");
    const std::vector<std::int32_t> expected = run(reference::markFirstFront, problem, "reference::markFirstFront");
    for (std::size_t j = 0; j < shipped.size(); ++j) {
        FUZZ_CHECK(shipped[j] == expected[j], "entry %zu: shipped %d, reference %d (M %d, N %d)", j, shipped[j],
                   expected[j], problem.M, problem.N);
        FUZZ_CHECK(withScratch[j] == expected[j], "entry %zu: with scratch %d, reference %d (M %d, N %d)", j,
                   withScratch[j], expected[j], problem.M, problem.N);
        FUZZ_CHECK(expected[j] == NO_COLUMN || expected[j] == static_cast<std::int32_t>(j) + 1, "entry %zu is %d",
                   j, expected[j]);
    }
    FUZZ_CHECK(before.empty() || std::memcmp(before.data(), problem.objectives.data(),
                                             before.size() * sizeof(double)) == 0,
               "the input changed");
    return 0;
}
