// rankFronts against the reference kernel on decoded problems, with every
// front and with an early stop at a decoded count: ranks and the number of
// the last front must be identical, front 1 must be markFirstFront's kept
// set, nothing may be written outside the result (guard entries on both
// sides) or into the input, and nothing read outside it (AddressSanitizer:
// the input array has exactly its stated size). Every path of
// tests/support/rank_variants.h runs, the scratch paths with a heap block of
// exactly the bytes they ask for (or one byte fewer).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kernel_problems.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "rank_variants.h"
#include "reference_kernels.h"

namespace {

struct Ranking {
    std::vector<std::int32_t> ranks;
    std::int32_t fronts;
};

Ranking run(const variants::RankVariant* variant, const corpus::FrontProblem& p, std::int32_t count)
{
    const char* name = variant != nullptr ? variant->name : "reference::rankFronts";
    std::vector<std::int32_t> buffer = testsupport::guardedResult(p.N);
    const std::int32_t fronts =
        variant != nullptr
            ? variants::rankOn(*variant, p.N, p.M, p.objectives.data(), testsupport::entries(buffer), count)
            : reference::rankFronts(p.N, p.M, p.objectives.data(), testsupport::entries(buffer), count);
    return {fuzz::unguard(buffer, name, p.M, p.N), fronts};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const corpus::FrontProblem problem = fuzz::decodeFrontProblem(bytes);
    const std::vector<double> before = problem.objectives;
    // A count around N, negative or beyond it as often as not.
    const std::int32_t stop = bytes.exhausted() ? std::numeric_limits<std::int32_t>::max()
                                                : fuzz::decodeCount(bytes, problem.N > 0 ? 2 * problem.N + 2 : 3);

    for (const std::int32_t count : {std::numeric_limits<std::int32_t>::max(), stop}) {
        const Ranking expected = run(nullptr, problem, count);
        for (const variants::RankVariant& path : variants::RANK_VARIANTS) {
            const Ranking shipped = run(&path, problem, count);
            FUZZ_CHECK(shipped.fronts == expected.fronts, "%s: %d fronts, reference %d (M %d, N %d, count %d)",
                       path.name, shipped.fronts, expected.fronts, problem.M, problem.N, count);
            for (std::size_t j = 0; j < shipped.ranks.size(); ++j)
                FUZZ_CHECK(shipped.ranks[j] == expected.ranks[j],
                           "entry %zu: %s %d, reference %d (M %d, N %d, count %d)", j, path.name, shipped.ranks[j],
                           expected.ranks[j], problem.M, problem.N, count);
        }
        if (count <= 0 || problem.N <= 0)
            continue;
        std::vector<std::int32_t> front(static_cast<std::size_t>(problem.N));
        reference::markFirstFront(problem.N, problem.M, problem.objectives.data(), front.data());
        for (std::size_t j = 0; j < front.size(); ++j)
            FUZZ_CHECK((front[j] != NO_COLUMN) == (expected.ranks[j] == 1), "entry %zu: front 1 is not frontmark's", j);
    }
    FUZZ_CHECK(before.empty()
                   || std::memcmp(before.data(), problem.objectives.data(), before.size() * sizeof(double)) == 0,
               "the input changed");
    return 0;
}
