// frontrank beside moocore's pareto_rank (when built with it) on data that
// changes from call to call, as in an optimiser's loop: each call ranks the
// next of SETS data sets of one kind (front_data.h, seeds 1..SETS), where
// the peer table ranks one set again and again, and a branch predictor can
// learn a whole call's comparisons. SETS = 1 gives the peer table's way.
// rankFronts takes and frees its scratch in every call, as the plug-in does;
// the calls take turns within every sample. Prints the medians per call and
// moocore's time over ours.
//
//   frontrank_fresh KIND M N SETS
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "front_data.h"
#include "rank_fronts.h"
#include "scratch.h"
#include "side_by_side.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

int main(int argc, char** argv)
{
    benchdata::Kind kind;
    if (argc != 5 || !benchdata::kindNamed(argv[1], kind)) {
        std::fprintf(stderr, "usage: frontrank_fresh KIND M N SETS\n");
        return 2;
    }
    const std::int32_t M = std::atoi(argv[2]);
    const std::int32_t N = std::atoi(argv[3]);
    const int sets = std::atoi(argv[4]);
    if (M < 1 || N < 1 || sets < 1) {
        std::fprintf(stderr, "M, N and SETS must be positive\n");
        return 2;
    }
    std::vector<std::vector<double>> data;
    for (int s = 0; s < sets; ++s)
        data.push_back(benchdata::points(kind, M, N, static_cast<std::uint64_t>(s) + 1));
    std::vector<std::int32_t> ranks(static_cast<std::size_t>(N));
    const std::size_t bytes = rankScratchBytes(N, M);
    std::size_t next = 0;
    std::vector<std::function<void()>> calls = {[&] {
        const std::vector<double>& x = data[next++ % data.size()];
        void* scratch = takeScratch(bytes);
        rankFrontsWithScratch(N, M, x.data(), ranks.data(), N, scratch, bytes);
        freeScratch(scratch);
    }};
#ifdef CONEFRONT_WITH_MOOCORE
    // moocore has no rule for NaN.
    std::vector<int> rank0(static_cast<std::size_t>(N));
    std::size_t nextPeer = 0;
    if (kind != benchdata::Kind::WithNaN)
        calls.push_back([&] {
            const std::vector<double>& x = data[nextPeer++ % data.size()];
            moocoreParetoRank(rank0.data(), x.data(), static_cast<std::size_t>(N), M);
        });
#endif
    const std::vector<double> times = medianSecondsTogether(calls);
    std::printf("%s M %d N %d, %d sets: ours %.1f us", argv[1], M, N, sets, times[0] * 1e6);
    if (times.size() > 1)
        std::printf(", moocore %.1f us, moocore / ours %.2f", times[1] * 1e6, times[1] / times[0]);
    std::printf("\n");
    return 0;
}
