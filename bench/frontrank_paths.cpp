// frontrank's many-row paths side by side: the kernel's choice, peeling
// front by front without a budget, divide and conquer from the start, the
// choice with other settings (each SETTING budget:leaf:pairs:small:path
// sets RankTuning's peelBudget, divideLeaf, divideLeafPairs, smallBelow and
// the path, peel or divide, an empty field keeping the default) and
// moocore's pareto_rank when built with it, every front and an early stop
// at N/2, on the data kinds of front_data.h and the shapes of
// rank_shapes.h. Prints a table of medians (the calls take turns within
// every sample) and each one's time over the choice's.
//
//   frontrank_paths [KINDS [ROWS [COLUMNS [SETTING...]]]]   (comma-separated lists)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "front_data.h"
#include "rank_fronts.h"
#include "rank_shapes.h"
#include "rank_tuning.h"
#include "side_by_side.h"
#include "table_timing.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string> kinds = tabletiming::split(
        argc > 1 ? argv[1] : "uniform,front,mixed,few-values,anti-correlated,concave,half-copies,nan");
    const std::vector<std::string> rows = tabletiming::split(argc > 2 ? argv[2] : "4,5,6,8,10");
    const std::vector<std::string> columns = tabletiming::split(argc > 3 ? argv[3] : "1000,10000,100000");
    using Path = RankTuning::ManyRows;
    std::vector<std::string> names = {"choice", "peel", "divide"};
    std::vector<RankTuning> tunings(3);
    tunings[1].manyRows = Path::Peel;
    tunings[2].manyRows = Path::Divide;
    for (int a = 4; a < argc; ++a) {
        RankTuning t;
        std::vector<std::string> f;
        std::stringstream in(argv[a]);
        for (std::string part; std::getline(in, part, ':');)
            f.push_back(part);
        f.resize(5);
        if (!f[0].empty())
            t.peelBudget = std::atoi(f[0].c_str());
        if (!f[1].empty())
            t.divideLeaf = std::atoi(f[1].c_str());
        if (!f[2].empty())
            t.divideLeafPairs = std::atoll(f[2].c_str());
        if (!f[3].empty())
            t.smallBelow = std::atoi(f[3].c_str());
        t.manyRows = f[4] == "peel" ? Path::Peel : f[4] == "divide" ? Path::Divide : t.manyRows;
        tunings.push_back(t);
        names.push_back(argv[a]);
    }
#ifdef CONEFRONT_WITH_MOOCORE
    names.push_back("moocore");
#endif
    std::printf("| data | M | N | fronts | stop |");
    for (const std::string& name : names)
        std::printf(" %s |", name.c_str());
    for (std::size_t c = 1; c < names.size(); ++c)
        std::printf(" %s / choice |", names[c].c_str());
    std::printf("\n|---|---|---|---|---|");
    for (std::size_t c = 1; c < 2 * names.size(); ++c)
        std::printf("---|");
    std::printf("\n");
    for (const std::string& name : kinds) {
        benchdata::Kind kind = benchdata::Kind::Uniform;
        const bool shape = !rankshapes::shape(name, 1, 1).empty();
        if (!shape && !benchdata::kindNamed(name, kind)) {
            std::fprintf(stderr, "no data kind %s\n", name.c_str());
            return 2;
        }
        for (const std::string& m : rows)
            for (const std::string& n : columns) {
                const std::int32_t M = std::atoi(m.c_str());
                const std::int32_t N = std::atoi(n.c_str());
                const std::vector<double> x = shape ? rankshapes::shape(name, M, N) : benchdata::points(kind, M, N, 1);
                std::vector<std::int32_t> ranks(static_cast<std::size_t>(N));
                std::vector<unsigned char> scratch(rankScratchBytes(N, M));
                std::int32_t fronts = 0;
                for (const std::int32_t count : {N, N / 2}) {
                    std::vector<std::function<void()>> calls;
                    for (const RankTuning& tuning : tunings)
                        calls.push_back([&, tuning, count] {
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
                    std::printf("| %s | %d | %d | %d | %s |", name.c_str(), M, N, fronts, count == N ? "all" : "N/2");
                    for (const double seconds : t)
                        std::printf(" %s |", tabletiming::timeText(seconds).c_str());
                    for (std::size_t c = 1; c < t.size(); ++c)
                        std::printf(" %.2f |", t[c] / t[0]);
                    std::printf("\n");
                    std::fflush(stdout);
                }
            }
    }
    return 0;
}
