// Times the C++ kernels and, when built with pagmo, pagmo's first-front
// routines on a data file written by bench/peer_table. Prints one line per
// method: name, median seconds per call, and a check figure (the number of
// first-front members, or of directions with a pick).
//
//   peer_driver frontmark FILE M N [PAGMO_PEERS]
// PAGMO_PEERS names the pagmo routines to time, comma-separated
// (non_dominated_front_2d, fast_non_dominated_sorting); default both.
//   peer_driver conepick OBJECTIVES DIRECTIONS M N MAX_ANGLE
//   peer_driver frontrank FILE M N COUNT PEERS
// Times rankFronts as the plug-in runs it with an early stop at COUNT and,
// as PEERS (comma-separated) asks, pagmo's fast_non_dominated_sorting and
// moocore's pareto_rank (when built with them), which rank every front
// whatever COUNT is. The check figure is a hash of the ranks of the fronts up
// to the one at which the stop falls (the others as 0), for comparing the
// methods; columns with a NaN are left out of the peers' data and of every
// check, as neither peer has a rule for NaN.
//   peer_driver data KIND M N SEED FILE
// Writes the points of bench/front_data.h of that kind.
// Files hold raw little-endian doubles, column by column.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "front_data.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "scratch.h"
#include "select_in_cone.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif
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

// The check figure of ranks[0, n) (fronts from 1; anything above `last` or
// below 1 counts as unranked), cut at the front where a stop at `count`
// falls: FNV-1a over the cut ranks, 31 bits.
long rankCheck(const std::vector<std::int32_t>& ranks, std::int32_t count)
{
    std::vector<std::int64_t> sizes(ranks.size() + 2, 0);
    for (std::int32_t r : ranks)
        if (r >= 1 && static_cast<std::size_t>(r) < sizes.size())
            ++sizes[static_cast<std::size_t>(r)];
    std::int64_t ranked = 0;
    std::size_t stop = 0;
    while (count > 0 && ranked < count && stop + 1 < sizes.size() && sizes[stop + 1] > 0)
        ranked += sizes[++stop];
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::int32_t r : ranks) {
        const std::uint64_t v = r >= 1 && static_cast<std::size_t>(r) <= stop ? static_cast<std::uint64_t>(r) : 0;
        hash = (hash ^ v) * 0x100000001b3ull;
    }
    return static_cast<long>(hash & 0x7fffffff);
}

void frontrank(const char* path, std::int32_t M, std::int32_t N, std::int32_t count, const std::string& peers)
{
    const std::vector<double> x = readDoubles(path, static_cast<std::size_t>(M) * N);
    std::vector<std::int32_t> ranks(N);
    // As the plug-in runs it: scratch from the allocator, taken and freed
    // around the kernel.
    const std::size_t scratchBytes = rankScratchBytes(N, M);
    const double ours = medianSeconds([&] {
        void* scratch = takeScratch(scratchBytes);
        rankFrontsWithScratch(N, M, x.data(), ranks.data(), count, scratch, scratchBytes);
        freeScratch(scratch);
    });
    // The peers' data and checks leave NaN columns out.
    std::vector<double> clean;
    std::vector<std::int32_t> cleanRanks;
    for (std::int32_t j = 0; j < N; ++j) {
        const double* c = x.data() + static_cast<std::size_t>(j) * M;
        if (std::all_of(c, c + M, [](double v) { return v == v; })) {
            clean.insert(clean.end(), c, c + M);
            cleanRanks.push_back(ranks[j]);
        }
    }
    const auto n = static_cast<std::int32_t>(cleanRanks.size());
    const bool hasNaN = n < N;
    report("kernel", ours, hasNaN ? -1 : rankCheck(cleanRanks, count));
    (void)peers;
#ifdef CONEFRONT_WITH_MOOCORE
    if (peers.find("moocore") != std::string::npos) {
        std::vector<int> rank(static_cast<std::size_t>(n));
        const double t = medianSeconds([&] { moocoreParetoRank(rank.data(), clean.data(), static_cast<std::size_t>(n), M); });
        std::vector<std::int32_t> fromOne(rank.begin(), rank.end());
        for (std::int32_t& r : fromOne)
            ++r;
        report("moocore.pareto_rank", t, hasNaN ? -1 : rankCheck(fromOne, count));
    }
#endif
#ifdef CONEFRONT_WITH_PAGMO
    if (peers.find("pagmo") != std::string::npos) {
        // pagmo takes the points as a vector of points; building it is not timed.
        std::vector<pagmo::vector_double> points(static_cast<std::size_t>(n), pagmo::vector_double(M));
        for (std::int32_t j = 0; j < n; ++j)
            for (std::int32_t k = 0; k < M; ++k)
                points[j][k] = clean[static_cast<std::size_t>(j) * M + k];
        pagmo::fnds_return_type sorted;
        const double t = medianSeconds([&] { sorted = pagmo::fast_non_dominated_sorting(points); });
        std::vector<std::int32_t> fromOne(static_cast<std::size_t>(n));
        const auto& fronts = std::get<0>(sorted);
        for (std::size_t f = 0; f < fronts.size(); ++f)
            for (auto j : fronts[f])
                fromOne[j] = static_cast<std::int32_t>(f + 1);
        report("pagmo.fast_non_dominated_sorting", t, hasNaN ? -1 : rankCheck(fromOne, count));
    }
#endif
}

void writeData(const char* kindName, std::int32_t M, std::int32_t N, std::uint64_t seed, const char* path)
{
    benchdata::Kind kind;
    if (!benchdata::kindNamed(kindName, kind)) {
        std::fprintf(stderr, "no data kind %s\n", kindName);
        std::exit(2);
    }
    const std::vector<double> x = benchdata::points(kind, M, N, seed);
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr || std::fwrite(x.data(), sizeof(double), x.size(), file) != x.size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        std::exit(2);
    }
    std::fclose(file);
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
    if (mode == "frontrank" && argc == 7) {
        frontrank(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
        return 0;
    }
    if (mode == "data" && argc == 7) {
        writeData(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::strtoull(argv[5], nullptr, 10), argv[6]);
        return 0;
    }
    std::fprintf(stderr, "usage: peer_driver frontmark FILE M N [PAGMO_PEERS]\n"
                         "       peer_driver conepick OBJECTIVES DIRECTIONS M N MAX_ANGLE\n"
                         "       peer_driver frontrank FILE M N COUNT PEERS\n"
                         "       peer_driver data KIND M N SEED FILE\n");
    return 2;
}
