// selectInCone against the reference kernel on decoded problems: the result
// vectors must be identical, nothing may be written outside the result (guard
// entries on both sides) or into the inputs, and nothing read outside them
// (AddressSanitizer: every input array has exactly its stated size). The
// paths that take scratch (the index forced, the automatic choice) run too,
// lent exactly the bytes they ask for, so a write past them is caught. The
// scans run once more with an acos substitute that the problem's maxAngle
// picks (see acos_substitutes.h), against the reference with the same one;
// up to 64 columns, since the substitutes' exact arc cosine is slow.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "acos_substitutes.h"
#include "cone_scan.h"
#include "kernel_problems.h"
#include "reference_kernels.h"
#include "select_in_cone.h"

namespace {

// The result entries of `kernel` on `p`, after checking the guards.
std::vector<std::int32_t> run(decltype(&selectInCone) kernel, const corpus::ConeProblem& p, const char* name)
{
    std::vector<std::int32_t> buffer = testsupport::guardedResult(p.N);
    kernel(p.M, p.N, testsupport::entries(buffer), p.objectives.data(), p.directions.data(), p.ideal.data(),
           p.nadir.data(), p.maxAngle);
    return fuzz::unguard(buffer, name, p.M, p.N);
}

// The result entries of a path that takes scratch, lent exactly what it asks.
std::vector<std::int32_t> runLending(const conescan::Path& path, const corpus::ConeProblem& p)
{
    const std::size_t bytes = path.scratchBytes(p.M, p.N);
    std::vector<float> scratch(bytes / sizeof(float));
    std::vector<std::int32_t> buffer = testsupport::guardedResult(p.N);
    conescan::selectInConeOn(path, p.M, p.N, testsupport::entries(buffer), p.objectives.data(), p.directions.data(),
                             p.ideal.data(), p.nadir.data(), p.maxAngle, scratch.empty() ? nullptr : scratch.data(),
                             bytes);
    return fuzz::unguard(buffer, path.name, p.M, p.N);
}

// The result entries of a scan path deciding angles with `acos`, and the
// reference's with the same acos.
std::vector<std::int32_t> runWith(const conescan::Path* path, double (*acos)(double), const corpus::ConeProblem& p)
{
    std::vector<std::int32_t> buffer = testsupport::guardedResult(p.N);
    if (path)
        conescan::selectInConeOn(*path, p.M, p.N, testsupport::entries(buffer), p.objectives.data(),
                                 p.directions.data(), p.ideal.data(), p.nadir.data(), p.maxAngle, nullptr, 0, acos);
    else
        reference::selectInConeWith(acos, p.M, p.N, testsupport::entries(buffer), p.objectives.data(),
                                    p.directions.data(), p.ideal.data(), p.nadir.data(), p.maxAngle);
    return fuzz::unguard(buffer, path ? path->name : "reference", p.M, p.N);
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteSource bytes(data, size);
    const corpus::ConeProblem problem = fuzz::decodeConeProblem(bytes);
    const corpus::ConeProblem before = problem;

    const std::vector<std::int32_t> shipped = run(selectInCone, problem, "selectInCone");
    const std::vector<std::int32_t> expected = run(reference::selectInCone, problem, "reference::selectInCone");
    for (const conescan::Path* path : {&conescan::INDEX_PATH, &conescan::AUTOMATIC_PATH}) {
        const std::vector<std::int32_t> lent = runLending(*path, problem);
        for (std::size_t i = 0; i < lent.size(); ++i)
            FUZZ_CHECK(lent[i] == expected[i], "entry %zu: %s %d, reference %d (M %d, N %d, maxAngle %a)", i,
                       path->name, lent[i], expected[i], problem.M, problem.N, problem.maxAngle);
    }
    const acossub::Substitute& substitute =
        acossub::SUBSTITUTES[acossub::bitsOf(problem.maxAngle) % std::size(acossub::SUBSTITUTES)];
    const std::vector<std::int32_t> direct =
        problem.N <= 64 ? runWith(nullptr, substitute.acos, problem) : std::vector<std::int32_t>();
    for (const conescan::Path* path : {&conescan::BASELINE_PATH, &conescan::AVX2_PATH}) {
        if (problem.N > 64 || !path->usable())
            continue;
        const std::vector<std::int32_t> with = runWith(path, substitute.acos, problem);
        for (std::size_t i = 0; i < with.size(); ++i)
            FUZZ_CHECK(with[i] == direct[i], "entry %zu: %s with acos %s %d, reference %d (M %d, N %d, maxAngle %a)", i,
                       path->name, substitute.name, with[i], direct[i], problem.M, problem.N, problem.maxAngle);
    }
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        FUZZ_CHECK(shipped[i] == expected[i], "entry %zu: shipped %d, reference %d (M %d, N %d, maxAngle %a)", i,
                   shipped[i], expected[i], problem.M, problem.N, problem.maxAngle);
        FUZZ_CHECK(expected[i] == NO_COLUMN || (expected[i] >= 1 && expected[i] <= problem.N), "entry %zu is %d", i,
                   expected[i]);
    }
    FUZZ_CHECK(sameBits(problem.objectives, before.objectives) && sameBits(problem.directions, before.directions)
                   && sameBits(problem.ideal, before.ideal) && sameBits(problem.nadir, before.nadir),
               "an input changed");
    return 0;
}
