// frontrank's kernel beside moocore's pareto_rank (when built with it) on
// the shapes of rank_shapes.h, every front and an early stop at N/2, the
// calls taking turns within every sample. Prints a table of medians and
// moocore's time over ours.
//
//   frontrank_shapes SHAPES ROWS COLUMNS   (comma-separated lists)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "rank_fronts.h"
#include "rank_shapes.h"
#include "side_by_side.h"
#include "table_timing.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

// Times the ranking kernel on each combination of the three comma-separated lists and prints one
// Markdown row per combination. Each combination gets its own data, buffers and list of calls,
// which are timed together; the order in which calls are added fixes which median is which. Ranks
// are not compared with the peer's, so a zero exit status says only that the arguments and shape
// names were accepted.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: frontrank_shapes SHAPES ROWS COLUMNS\n");
        return 2;
    }
    // Header and rule rows are left open here so that the peer's three columns can be added before
    // the closing bar: six cells without it, nine with it.
    std::printf("| shape | M | N | fronts | ours, all | ours, N/2");
#ifdef CONEFRONT_WITH_MOOCORE
    std::printf(" | moocore | moocore / ours, all | moocore / ours, N/2");
#endif
    std::printf(" |\n|---|---|---|---|---|---");
#ifdef CONEFRONT_WITH_MOOCORE
    std::printf("|---|---|---");
#endif
    std::printf("|\n");
    for (const std::string& name : tabletiming::split(argv[1]))
        for (const std::string& m : tabletiming::split(argv[2]))
            for (const std::string& n : tabletiming::split(argv[3])) {
                const std::int32_t M = std::atoi(m.c_str());
                const std::int32_t N = std::atoi(n.c_str());
                const std::vector<double> x = rankshapes::shape(name, M, N);
                // An empty result marks an unknown name; rows already printed for earlier names
                // stay.
                if (x.empty()) {
                    std::fprintf(stderr, "no shape %s\n", name.c_str());
                    return 2;
                }
                std::vector<std::int32_t> ranks(static_cast<std::size_t>(N));
                // Allocated once and shared by both calls, so the timings leave allocation out.
                std::vector<unsigned char> scratch(rankScratchBytes(N, M));
                std::int32_t fronts = 0;
                std::vector<std::function<void()>> calls;
                // For N = 1000 this adds count 1000, then 500, giving t[0] and t[1] below.
                for (const std::int32_t count : {N, N / 2})
                    calls.push_back([&, count] {
                        const std::int32_t last =
                            rankFrontsWithScratch(N, M, x.data(), ranks.data(), count, scratch.data(), scratch.size());
                        // The calls alternate, so without this test the early stop could overwrite
                        // the full count of fronts.
                        if (count == N)
                            fronts = last;
                    });
#ifdef CONEFRONT_WITH_MOOCORE
                std::vector<int> peer(static_cast<std::size_t>(N));
                calls.push_back([&] { moocoreParetoRank(peer.data(), x.data(), static_cast<std::size_t>(N), M); });
#endif
                const std::vector<double> t = medianSecondsTogether(calls);
                std::printf("| %s | %d | %d | %d | %s | %s", name.c_str(), M, N, fronts,
                            tabletiming::timeText(t[0]).c_str(), tabletiming::timeText(t[1]).c_str());
#ifdef CONEFRONT_WITH_MOOCORE
                // The peer has one timing, for every front, and both ratios use it: 6 ms against 3
                // ms and 2 ms prints 2.00 and 3.00.
                std::printf(" | %s | %.2f | %.2f", tabletiming::timeText(t[2]).c_str(), t[2] / t[0], t[2] / t[1]);
#endif
                std::printf(" |\n");
                std::fflush(stdout);
            }
    return 0;
}
