// markFirstFront on every path of the variant table against the reference,
// on uniform points and on sets where every point is non-dominated.
// "shipped" is the path without scratch; "plugin" is what the plug-in runs:
// the scratch path, with the scratch allocated and freed in every call, where
// the kernel advises it. The reference is O(N^2 M) on a large front; its
// slowest points are skipped (see referenceTooSlow).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "front_data.h"
#include "front_variants.h"
#include "mark_first_front.h"
#include "reference_kernels.h"

namespace {

using Kernel = void (*)(std::int32_t, std::int32_t, ColumnMatrix, std::int32_t*);

void run(benchmark::State& state, Kernel kernel, bool front, std::int32_t M, std::int32_t N)
{
    const std::vector<double> x = front ? benchdata::frontPoints(M, N, 1) : benchdata::uniformPoints(M, N, 1);
    std::vector<std::int32_t> result(static_cast<std::size_t>(N));
    for (auto _ : state) {
        kernel(N, M, x.data(), result.data());
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    std::int64_t kept = 0;
    for (std::int32_t v : result)
        kept += v != NO_COLUMN;
    state.counters["front"] = static_cast<double>(kept);
}

// Roughly a second or more per reference call: every point of a large front
// is compared with every other.
bool referenceTooSlow(bool front, std::int32_t M, std::int32_t N)
{
    if (N >= 100000)
        return front || M >= 5;
    return false;
}

void registerAll()
{
    for (bool front : {false, true}) {
        for (std::int32_t M : {2, 3, 5, 10}) {
            for (std::int32_t N : {1000, 10000, 100000}) {
                const std::string tail =
                    std::string(front ? "front" : "uniform") + "/M:" + std::to_string(M) + "/N:" + std::to_string(N);
                for (const variants::FrontVariant& v : variants::FRONT_VARIANTS)
                    benchmark::RegisterBenchmark(("frontmark/" + std::string(v.name) + "/" + tail).c_str(), run, v.mark,
                                                 front, M, N)
                        ->Unit(benchmark::kMicrosecond);
                if (!referenceTooSlow(front, M, N))
                    benchmark::RegisterBenchmark(("frontmark/reference/" + tail).c_str(), run,
                                                 &reference::markFirstFront, front, M, N)
                        ->Unit(benchmark::kMicrosecond);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
