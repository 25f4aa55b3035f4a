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
// Prints the number of fronts ("fronts", time 0), then times rankFronts as
// the plug-in runs it, ranking every front ("kernel")
// and with an early stop at COUNT ("kernel.stop"), and, as PEERS
// (comma-separated: pagmo, moocore) asks, pagmo's fast_non_dominated_sorting
// and moocore's pareto_rank (when built with them), which have no early stop:
// their ".stop" line repeats their time. The check figure is a hash of the
// ranks of the fronts up to the one at which a stop at N (or, on ".stop"
// lines, at COUNT) falls, for comparing the methods; columns with a NaN are
// left out of the peers' data and of every check, as neither peer has a rule
// for NaN (without them the fronts of the others are the same, but not where
// a stop falls: on data with NaN the ".stop" check is -1).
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
#include "side_by_side.h"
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
    report("kernel", ours,
           static_cast<long>(std::count_if(front.begin(), front.end(), [](std::int32_t v) { return v != NO_COLUMN; })));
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
        const double t =
            medianSeconds([&] { size = std::get<0>(pagmo::fast_non_dominated_sorting(points))[0].size(); });
        report("pagmo.fast_non_dominated_sorting", t, static_cast<long>(size));
    }
#else
    (void)pagmoPeers;
#endif
}

void conepick(const char* objectivesPath, const char* directionsPath, std::int32_t M, std::int32_t N, double maxAngle)
{
    const std::size_t size = static_cast<std::size_t>(M) * N;
    const std::vector<double> x = readDoubles(objectivesPath, size);
    const std::vector<double> b = readDoubles(directionsPath, size);
    const std::vector<double> ideal(M, 0.0), nadir(M, 1.0);
    std::vector<std::int32_t> picks(N);
    const double t = medianSeconds(
        [&] { selectInCone(M, N, picks.data(), x.data(), b.data(), ideal.data(), nadir.data(), maxAngle); });
    report("kernel", t,
           static_cast<long>(std::count_if(picks.begin(), picks.end(), [](std::int32_t v) { return v != NO_COLUMN; })));
}

// The check figure of ranks (fronts from 1), cut at the front where a stop
// at `count` falls (ranks beyond it count as 0): the sum of (j + 1) times
// rank j, modulo 2^31 - 1, as bench/peer_table and octave_peers.m form it.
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
    std::int64_t check = 0;
    for (std::size_t j = 0; j < ranks.size(); ++j) {
        const std::int64_t r = ranks[j] >= 1 && static_cast<std::size_t>(ranks[j]) <= stop ? ranks[j] : 0;
        check = (check + static_cast<std::int64_t>(j + 1) * r) % 2147483647;
    }
    return static_cast<long>(check);
}

// The ranks of the NaN-free columns of x (M x N) among `ranks`.
std::vector<std::int32_t> withoutNaN(const std::vector<double>& x, std::int32_t M,
                                     const std::vector<std::int32_t>& ranks)
{
    std::vector<std::int32_t> kept;
    for (std::size_t j = 0; j < ranks.size(); ++j) {
        const double* c = x.data() + j * static_cast<std::size_t>(M);
        if (std::all_of(c, c + M, [](double v) { return v == v; }))
            kept.push_back(ranks[j]);
    }
    return kept;
}

// A method's two lines: its time with the check of every front, and its
// time at the stop with the check cut there.
void reportRanks(const std::string& name, double full, double stop, const std::vector<std::int32_t>& ranks,
                 std::int32_t N, std::int32_t count, bool checked)
{
    report(name.c_str(), full, rankCheck(ranks, N));
    report((name + ".stop").c_str(), stop, checked ? rankCheck(ranks, count) : -1);
}

void frontrank(const char* path, std::int32_t M, std::int32_t N, std::int32_t count, const std::string& peers)
{
    const std::vector<double> x = readDoubles(path, static_cast<std::size_t>(M) * N);
    std::vector<std::int32_t> ranks(N);
    // As the plug-in runs it: scratch from the allocator, taken and freed
    // around the kernel.
    const std::size_t scratchBytes = rankScratchBytes(N, M);
    std::int32_t fronts = 0;
    auto rank = [&](std::int32_t c) {
        void* scratch = takeScratch(scratchBytes);
        fronts = rankFrontsWithScratch(N, M, x.data(), ranks.data(), c, scratch, scratchBytes);
        freeScratch(scratch);
    };
    // The peers' data and the checks leave NaN columns out.
    std::vector<double> clean;
    for (std::int32_t j = 0; j < N; ++j) {
        const double* c = x.data() + static_cast<std::size_t>(j) * M;
        if (std::all_of(c, c + M, [](double v) { return v == v; }))
            clean.insert(clean.end(), c, c + M);
    }
    const auto n = static_cast<std::int32_t>(clean.size() / static_cast<std::size_t>(M));
    const bool checked = n == N;
    std::vector<std::function<void()>> calls = {[&] { rank(N); }, [&] { rank(count); }};
#ifdef CONEFRONT_WITH_MOOCORE
    // moocore takes its turn beside ours.
    std::vector<int> rank0(static_cast<std::size_t>(n));
    const bool withMoocore = peers.find("moocore") != std::string::npos;
    if (withMoocore)
        calls.push_back([&] { moocoreParetoRank(rank0.data(), clean.data(), static_cast<std::size_t>(n), M); });
#endif
    const std::vector<double> times = medianSecondsTogether(calls);
    const double full = times[0];
    const double stop = times[1];
    rank(N);
    const std::vector<std::int32_t> ours = withoutNaN(x, M, ranks);
    report("fronts", 0.0, fronts);
    reportRanks("kernel", full, stop, ours, N, count, checked);
    (void)peers;
#ifdef CONEFRONT_WITH_MOOCORE
    if (withMoocore) {
        std::vector<std::int32_t> fromOne(rank0.begin(), rank0.end());
        for (std::int32_t& r : fromOne)
            ++r;
        reportRanks("moocore.pareto_rank", times[2], times[2], fromOne, N, count, checked);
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
        const auto& theirs = std::get<0>(sorted);
        for (std::size_t f = 0; f < theirs.size(); ++f)
            for (auto j : theirs[f])
                fromOne[j] = static_cast<std::int32_t>(f + 1);
        reportRanks("pagmo.fast_non_dominated_sorting", t, t, fromOne, N, count, checked);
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
