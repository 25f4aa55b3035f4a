// Times the C++ kernels and, when built with pagmo, pagmo's first-front
// routines on a data file written by bench/peer_table. Prints one line per
// method: name, median seconds per call, and a check figure (the number of
// first-front members, or of directions with a pick).
//
//   peer_driver frontmark FILE M N [PAGMO_PEERS]
// PAGMO_PEERS names the pagmo routines to time, comma-separated
// (non_dominated_front_2d, fast_non_dominated_sorting); default both.
//   peer_driver conepick OBJECTIVES DIRECTIONS M N MAX_ANGLE
// Files hold raw little-endian doubles, column by column.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "mark_first_front.h"
#include "select_in_cone.h"
#ifdef CONEFRONT_WITH_PAGMO
#include <pagmo/utils/multi_objective.hpp>
#endif

namespace {

std::vector<double> readDoubles(const char* path, std::size_t count)
{
    std::vector<double> values(count);
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr || std::fread(values.data(), sizeof(double), count, file) != count) {
        std::fprintf(stderr, "cannot read %zu doubles from %s\n", count, path);
        std::exit(2);
    }
    std::fclose(file);
    return values;
}

// Median over several samples of the time per call; each sample runs enough
// calls to last at least 20 ms.
double medianSeconds(const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    auto time = [&](long calls) {
        const auto start = Clock::now();
        for (long c = 0; c < calls; ++c)
            call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    long calls = 1;
    double once = time(1);
    while (once * static_cast<double>(calls) < 0.02 && calls < (1L << 24))
        calls *= 2;
    const int samples = once > 1.0 ? 3 : 5;
    std::vector<double> perCall;
    for (int s = 0; s < samples; ++s)
        perCall.push_back(time(calls) / static_cast<double>(calls));
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

void report(const char* name, double seconds, long check)
{
    std::printf("%s\t%.9g\t%ld\n", name, seconds, check);
    std::fflush(stdout);
}

void frontmark(const char* path, std::int32_t M, std::int32_t N, const std::string& pagmoPeers)
{
    const std::vector<double> x = readDoubles(path, static_cast<std::size_t>(M) * N);
    std::vector<std::int32_t> front(N);
    // As the plug-in runs it: with scratch from the allocator, where the
    // kernel asks for it.
    const std::size_t scratchBytes = frontScratchAdvised(N, M);
    const double ours = medianSeconds([&] {
        if (scratchBytes == 0) {
            markFirstFront(N, M, x.data(), front.data());
            return;
        }
        void* scratch = std::malloc(scratchBytes);
        markFirstFrontWithScratch(N, M, x.data(), front.data(), scratch, scratchBytes);
        std::free(scratch);
    });
    report("kernel", ours, static_cast<long>(std::count_if(front.begin(), front.end(), [](std::int32_t v) {
               return v != NO_COLUMN;
           })));
#ifdef CONEFRONT_WITH_PAGMO
    // pagmo takes the points as a vector of points; building it is not timed.
    std::vector<pagmo::vector_double> points(N, pagmo::vector_double(M));
    for (std::int32_t j = 0; j < N; ++j)
        for (std::int32_t k = 0; k < M; ++k)
            points[j][k] = x[static_cast<std::size_t>(j) * M + k];
    if (M == 2 && pagmoPeers.find("non_dominated_front_2d") != std::string::npos) {
        std::size_t size = 0;
        const double t = medianSeconds([&] { size = pagmo::non_dominated_front_2d(points).size(); });
        report("pagmo.non_dominated_front_2d", t, static_cast<long>(size));
    }
    if (pagmoPeers.find("fast_non_dominated_sorting") != std::string::npos) {
        std::size_t size = 0;
        const double t = medianSeconds([&] { size = std::get<0>(pagmo::fast_non_dominated_sorting(points))[0].size(); });
        report("pagmo.fast_non_dominated_sorting", t, static_cast<long>(size));
    }
#else
    (void)pagmoPeers;
#endif
}

void conepick(const char* objectivesPath, const char* directionsPath, std::int32_t M, std::int32_t N,
              double maxAngle)
{
    const std::size_t size = static_cast<std::size_t>(M) * N;
    const std::vector<double> x = readDoubles(objectivesPath, size);
    const std::vector<double> b = readDoubles(directionsPath, size);
    const std::vector<double> ideal(M, 0.0), nadir(M, 1.0);
    std::vector<std::int32_t> picks(N);
    const double t = medianSeconds(
        [&] { selectInCone(M, N, picks.data(), x.data(), b.data(), ideal.data(), nadir.data(), maxAngle); });
    report("kernel", t, static_cast<long>(std::count_if(picks.begin(), picks.end(), [](std::int32_t v) {
               return v != NO_COLUMN;
           })));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frontmark" && (argc == 5 || argc == 6)) {
        frontmark(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                  argc == 6 ? argv[5] : "non_dominated_front_2d,fast_non_dominated_sorting");
        return 0;
    }
    if (mode == "conepick" && argc == 7) {
        conepick(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atof(argv[6]));
        return 0;
    }
    std::fprintf(stderr, "usage: peer_driver frontmark FILE M N [PAGMO_PEERS]\n"
                         "       peer_driver conepick OBJECTIVES DIRECTIONS M N MAX_ANGLE\n");
    return 2;
}
