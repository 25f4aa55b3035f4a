// conepick's kernel against the straightforward reference, side by side on
// one grid: N in {1000, 5000}, M in {3, 10}, objectives uniform in [0, 1],
// N random positive directions, ideal 0, nadir 1, maxAngle in {0.1, 0.5, pi}.
// Single thread. "shipped" is the path selectInCone runs on this CPU; each
// other usable path of the kernel's table runs under its own name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "cone_scan.h"
#include "reference_kernels.h"
#include "select_in_cone.h"
#include "test_support.h"

namespace {

struct Problem {
    std::int32_t M, N;
    std::vector<double> objectives, directions, ideal, nadir;
};

Problem makeProblem(std::int32_t M, std::int32_t N)
{
    testsupport::Random random(20261222u + 7u * static_cast<unsigned>(M) + static_cast<unsigned>(N));
    const std::size_t size = static_cast<std::size_t>(M) * static_cast<std::size_t>(N);
    Problem p{M,
              N,
              std::vector<double>(size),
              std::vector<double>(size),
              std::vector<double>(M, 0.0),
              std::vector<double>(M, 1.0)};
    for (double& v : p.objectives)
        v = random.unit();
    for (double& v : p.directions)
        v = 1.0 - random.unit(); // in (0, 1]
    return p;
}

// path nullptr: the reference kernel.
void run(benchmark::State& state, const conescan::Path* path, std::int32_t M, std::int32_t N, double maxAngle)
{
    const Problem p = makeProblem(M, N);
    std::vector<std::int32_t> picks(static_cast<std::size_t>(N));
    for (auto _ : state) {
        if (path)
            conescan::selectInConeOn(*path, p.M, p.N, picks.data(), p.objectives.data(), p.directions.data(),
                                     p.ideal.data(), p.nadir.data(), maxAngle);
        else
            reference::selectInCone(p.M, p.N, picks.data(), p.objectives.data(), p.directions.data(), p.ideal.data(),
                                    p.nadir.data(), maxAngle);
        benchmark::DoNotOptimize(picks.data());
        benchmark::ClobberMemory();
    }
    std::int64_t picked = 0;
    for (std::int32_t v : picks)
        picked += v != NO_COLUMN;
    state.counters["picked"] = static_cast<double>(picked);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const struct {
        const char* name;
        double value;
    } angles[] = {{"0.1", 0.1}, {"0.5", 0.5}, {"pi", 3.141592653589793}};
    // The shipped path, every other usable scan of the kernel's table, the
    // reference. The paths that take scratch (the index) have their own
    // table, conepick_index_table.
    std::vector<std::pair<std::string, const conescan::Path*>> kernels = {{"shipped", &conescan::shippedPath()}};
    for (std::int32_t i = 0; i < conescan::PATH_COUNT; ++i)
        if (conescan::PATHS[i]->usable() && conescan::PATHS[i] != &conescan::shippedPath()
            && conescan::PATHS[i]->scratchBytes == nullptr)
            kernels.push_back({conescan::PATHS[i]->name, conescan::PATHS[i]});
    kernels.push_back({"reference", nullptr});
    for (std::int32_t N : {1000, 5000})
        for (std::int32_t M : {3, 10})
            for (const auto& angle : angles)
                for (const auto& k : kernels) {
                    const std::string name = "conepick/" + k.first + "/uniform/M:" + std::to_string(M)
                                             + "/N:" + std::to_string(N) + "/maxAngle:" + angle.name;
                    auto* b = benchmark::RegisterBenchmark(name.c_str(), run, k.second, M, N, angle.value);
                    b->Unit(benchmark::kMillisecond);
                    // The reference takes about a second a call at N = 5000.
                    if (!k.second)
                        b->Iterations(N >= 5000 ? 1 : 5);
                }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
