// frontrank's many-row paths side by side: peeling front by front, one pass
// with the tree or (below 2048 columns) the blocks, and the kernel's choice
// among them (and moocore's
// pareto_rank when built with it), every front and an early stop at N/2, on
// the data kinds of front_data.h. Prints a table of medians (the calls take
// turns within every sample) and each path's time over the choice's.
//
//   frontrank_paths [KINDS [ROWS [COLUMNS]]]   (comma-separated lists)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "front_data.h"
#include "rank_fronts.h"
#include "rank_tuning.h"
#include "side_by_side.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

namespace {

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    return parts;
}

std::string timeText(double seconds)
{
    char text[32];
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> kinds =
        split(argc > 1 ? argv[1] : "uniform,front,mixed,few-values,anti-correlated,concave,half-copies,nan");
    const std::vector<std::string> rows = split(argc > 2 ? argv[2] : "4,5,6,8,10");
    const std::vector<std::string> columns = split(argc > 3 ? argv[3] : "1000,10000,100000");
    using Path = RankTuning::ManyRows;
    const Path paths[] = {Path::Choose, Path::Peel, Path::OnePass, Path::Blocks};
    std::printf("| data | M | N | fronts | stop | choice | peel | tree | blocks "
                "| peel / choice | tree / choice | blocks / choice");
#ifdef CONEFRONT_WITH_MOOCORE
    std::printf(" | moocore | moocore / choice");
#endif
    std::printf(" |\n|---|---|---|---|---|---|---|---|---|---|---|---");
#ifdef CONEFRONT_WITH_MOOCORE
    std::printf("|---|---");
#endif
    std::printf("|\n");
    for (const std::string& name : kinds) {
        benchdata::Kind kind;
        if (!benchdata::kindNamed(name, kind)) {
            std::fprintf(stderr, "no data kind %s\n", name.c_str());
            return 2;
        }
        for (const std::string& m : rows)
            for (const std::string& n : columns) {
                const std::int32_t M = std::atoi(m.c_str());
                const std::int32_t N = std::atoi(n.c_str());
                const std::vector<double> x = benchdata::points(kind, M, N, 1);
                std::vector<std::int32_t> ranks(static_cast<std::size_t>(N));
                std::vector<unsigned char> scratch(rankScratchBytes(N, M));
                std::int32_t fronts = 0;
                for (const std::int32_t count : {N, N / 2}) {
                    std::vector<std::function<void()>> calls;
                    for (const Path path : paths)
                        calls.push_back([&, path, count] {
                            RankTuning tuning;
                            tuning.manyRows = path;
                            fronts = rankFrontsTuned(N, M, x.data(), ranks.data(), count, scratch.data(),
                                                     scratch.size(), tuning);
                        });
#ifdef CONEFRONT_WITH_MOOCORE
                    // moocore has no rule for NaN: it gets the other columns.
                    std::vector<double> clean;
                    for (std::int32_t j = 0; j < N; ++j) {
                        const double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
                        bool nan = false;
                        for (std::int32_t k = 0; k < M; ++k)
                            nan |= c[k] != c[k];
                        if (!nan)
                            clean.insert(clean.end(), c, c + M);
                    }
                    const std::size_t n = clean.size() / static_cast<std::size_t>(M);
                    std::vector<int> rank0(n);
                    calls.push_back([&] { moocoreParetoRank(rank0.data(), clean.data(), n, M); });
#endif
                    const std::vector<double> t = medianSecondsTogether(calls);
                    calls[0]();
                    std::printf("| %s | %d | %d | %d | %s | %s | %s | %s | %s | %.2f | %.2f | %.2f", name.c_str(), M, N,
                                fronts, count == N ? "all" : "N/2", timeText(t[0]).c_str(), timeText(t[1]).c_str(),
                                timeText(t[2]).c_str(), timeText(t[3]).c_str(), t[1] / t[0], t[2] / t[0], t[3] / t[0]);
#ifdef CONEFRONT_WITH_MOOCORE
                    std::printf(" | %s | %.2f", timeText(t[4]).c_str(), t[4] / t[0]);
#endif
                    std::printf(" |\n");
                    std::fflush(stdout);
                }
            }
    }
    return 0;
}
