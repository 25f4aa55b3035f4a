// frontmark at a population's size: the small path (every candidate tested
// against the front before it) forced on, the other paths (forced off, with
// the scratch they require), the kernel as shipped and moocore's filter
// (when built with CONEFRONT_MOOCORE_DIR), side by side. For M = 2 and 3,
// which have no small path, the first two are the path without scratch and
// the scratch path. Prints a
// Markdown table of median times per call and ratios, and the least, median
// and largest ratio of the others' time to the small path's at each N.
//
//   frontmark_small [--quick] [--kinds a,b,...] [--rows 4,5,...]
//                   [--columns 128,...] [--repetitions R]
//
// Kinds: sphere (every point non-dominated, the positive unit sphere),
// union (six in ten on the sphere, the rest a point of it plus up to 0.3 in
// every row, as a parent+offspring union), embedded (a front of two
// dimensions: each row a positive combination of cos t and sin t, and four
// in ten of the points moved up by up to 0.3 in every row). Each call takes
// the next of 16 data sets, so that no branch predictor learns one. Methods
// take turns within every sample of 3 ms or more.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "front_tuning.h"
#include "mark_first_front.h"
#include "test_support.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> population(const std::string& kind, std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    testsupport::Random random(seed);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N)), a(M), b(M);
    for (std::int32_t k = 0; k < M; ++k)
        a[k] = random.unit(), b[k] = random.unit();
    const double share = kind == "sphere" ? 1.0 : kind == "union" ? 0.6 : 0.4;
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        double norm = 0.0;
        const double t = random.unit() * 1.5707963267948966;
        for (std::int32_t k = 0; k < M; ++k) {
            c[k] = kind == "embedded" ? a[k] * std::cos(t) + b[k] * std::sin(t) : std::fabs(random.bell());
            norm += c[k] * c[k];
        }
        for (std::int32_t k = 0; kind != "embedded" && k < M; ++k)
            c[k] /= std::sqrt(norm);
        if (random.unit() >= share)
            for (std::int32_t k = 0; k < M; ++k)
                c[k] += 0.3 * random.unit();
    }
    return x;
}

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::int32_t> counts(const std::string& list)
{
    std::vector<std::int32_t> values;
    for (const std::string& part : split(list))
        values.push_back(std::atoi(part.c_str()));
    return values;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> kinds{"sphere", "union", "embedded"};
    std::vector<std::int32_t> rows{4, 5, 6, 8, 10, 12, 15, 20}, columns{128, 256, 384, 512, 768, 1024};
    int repetitions = 7;
    for (int a = 1; a < argc; ++a) {
        const std::string name = argv[a];
        if (name == "--quick") {
            rows = {5}, columns = {128}, repetitions = 1;
            continue;
        }
        if (a + 1 >= argc) {
            std::fprintf(stderr, "usage: frontmark_small [--quick] [--kinds sphere,union,embedded] [--rows 4,5,...]"
                                 " [--columns 128,...] [--repetitions R]\n");
            return 2;
        }
        const std::string value = argv[++a];
        if (name == "--kinds")
            kinds = split(value);
        else if (name == "--rows")
            rows = counts(value);
        else if (name == "--columns")
            columns = counts(value);
        else if (name == "--repetitions")
            repetitions = std::max(1, std::atoi(value.c_str()));
    }
    constexpr int SETS = 16;
    FrontTuning smallOn, smallOff;
    smallOn.smallUpTo = std::numeric_limits<std::int32_t>::max();
    smallOff.smallUpTo = 0;
    std::printf("| data | M | N | front %% | small us | others us | shipped us | moocore us | others/small |"
                " moocore/shipped |\n|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::vector<double>> gains(columns.size());
    for (const std::string& kind : kinds)
        for (std::int32_t M : rows)
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const std::int32_t N = columns[c];
                std::vector<std::vector<double>> sets;
                for (int s = 0; s < SETS; ++s)
                    sets.push_back(population(kind, M, N, 1000003u * static_cast<std::uint64_t>(M) + 7919u * N + s));
                std::vector<std::int32_t> front(static_cast<std::size_t>(N)), check(front.size());
                std::vector<std::uint8_t> nondominated(front.size());
                const std::size_t bytes = frontScratchRequired(N, M), advised = frontScratchAdvised(N, M);
                std::vector<unsigned char> scratch(bytes);
                auto run = [&](int method, const std::vector<double>& x) {
                    if (method == 0)
                        markFirstFrontTuned(N, M, x.data(), front.data(), nullptr, 0, smallOn);
                    else if (method == 1)
                        markFirstFrontTuned(N, M, x.data(), front.data(), scratch.data(), bytes, smallOff);
                    else if (method == 2)
                        markFirstFrontTuned(N, M, x.data(), front.data(), scratch.data(), advised, FrontTuning());
#ifdef CONEFRONT_WITH_MOOCORE
                    else
                        moocoreFirstFront(nondominated.data(), x.data(), static_cast<std::size_t>(N), M);
#endif
                };
#ifdef CONEFRONT_WITH_MOOCORE
                const int methods = 4;
#else
                const int methods = 3;
#endif
                long kept = 0;
                for (const auto& x : sets) {
                    markFirstFront(N, M, x.data(), check.data());
                    for (int m = 0; m < methods; ++m) {
                        run(m, x);
                        for (std::int32_t j = 0; j < N; ++j)
                            if (m < 3 ? front[j] != check[j] : (check[j] > 0) != (nondominated[j] != 0)) {
                                std::printf("\nFRONTS DIFFER: %s, M %d, N %d, method %d\n", kind.c_str(), M, N, m);
                                return 1;
                            }
                    }
                    for (std::int32_t j = 0; j < N; ++j)
                        kept += check[j] > 0;
                }
                auto sample = [&](int method) {
                    long calls = 0;
                    const auto start = Clock::now();
                    double elapsed = 0.0;
                    do {
                        for (const auto& x : sets)
                            run(method, x);
                        calls += SETS;
                        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                    } while (elapsed < 3e-3);
                    return elapsed / static_cast<double>(calls) * 1e6;
                };
                std::vector<double> times[4];
                for (int m = 0; m < methods; ++m)
                    sample(m);
                for (int r = 0; r < repetitions; ++r)
                    for (int m = 0; m < methods; ++m)
                        times[m].push_back(sample(m));
                double t[4] = {0, 0, 0, 0};
                for (int m = 0; m < methods; ++m)
                    t[m] = median(times[m]);
                gains[c].push_back(t[1] / t[0]);
                std::printf("| %s | %d | %d | %.0f | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f |\n", kind.c_str(), M, N,
                            100.0 * static_cast<double>(kept) / (static_cast<double>(N) * SETS), t[0], t[1], t[2], t[3],
                            t[1] / t[0], t[3] / t[2]);
                std::fflush(stdout);
            }
    std::printf("\n| N | least others/small | median | largest |\n|---|---|---|---|\n");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::vector<double>& g = gains[c];
        std::sort(g.begin(), g.end());
        if (!g.empty())
            std::printf("| %d | %.2f | %.2f | %.2f |\n", columns[c], g.front(), g[g.size() / 2], g.back());
    }
    return 0;
}
