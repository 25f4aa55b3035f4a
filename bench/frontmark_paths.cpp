// frontmark's many-row paths measured apart: on each shape of data, the
// kernel as the plug-in runs it beside moocore's first-front filter (when
// built with CONEFRONT_MOOCORE_DIR), and beside the kernel with each path
// forced off or forced on, all taking turns within every sample. Prints a
// Markdown table of medians: the shipped kernel's time, moocore's ratio to
// it, and each variant's time as a ratio to the default settings run
// through the variants' own entry (exact_scratch: scratch from a zeroed
// vector), so that the entry's own cost does not count (above 1: the path
// forced so is slower). Every variant's front is checked against the
// shipped one's.
//
//   frontmark_paths [--quick] [--shapes a,b,...] [--variants a,b,...]
//                   [--rows 4,5,...] [--columns 1000,...]
//
// Shapes: the eight kinds of front_data.h at the given M (default 4, 5, 8,
// 10) and N (default 10^3, 10^4, 10^5); low-
// dimensional fronts in many rows (rows that are positive combinations of two
// base objectives, half the columns behind the front); uniform data at
// M = 15 around 16,384 columns and at M = 20 and 30; two rows spread over
// many decades; and a three-row archive with many repeats.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "front_data.h"
#include "front_variants.h"
#include "side_by_side.h"
#include "table_timing.h"
#include "test_support.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

namespace {

struct Shape {
    std::string name;
    std::int32_t M;
    std::int32_t N;
    std::vector<double> x;
};

// Rows that are positive combinations of two base objectives a and 1 - a^2
// (a 2-D front); the columns past N / 2 copy one before them, shifted back.
std::vector<double> lowDimensional(std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    testsupport::Random random(seed);
    std::vector<double> weight(static_cast<std::size_t>(M));
    for (double& w : weight)
        w = random.unit();
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        const double a = random.unit();
        const double b = 1.0 - a * a;
        const double shift = j >= N / 2 ? 0.05 * random.unit() : 0.0;
        for (std::int32_t k = 0; k < M; ++k)
            x[static_cast<std::size_t>(j) * M + k] = weight[k] * a + (1.0 - weight[k]) * b + shift;
    }
    return x;
}

// Two rows, each 10^(6u) for u uniform: independent, or on a front (the
// second row 10^(6(1 - u))).
std::vector<double> decades(std::int32_t N, bool onFront, std::uint64_t seed)
{
    testsupport::Random random(seed);
    std::vector<double> x(2 * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        const double u = random.unit();
        x[2 * static_cast<std::size_t>(j)] = std::pow(10.0, 6.0 * u);
        x[2 * static_cast<std::size_t>(j) + 1] = std::pow(10.0, 6.0 * (onFront ? 1.0 - u : random.unit()));
    }
    return x;
}

// Three rows as an archive of many generations keeps them: 251 columns a
// generation on the sphere scaled by 1 + g, g shrinking with the generations,
// most columns repeating one of an earlier generation.
std::vector<double> archive(std::int32_t N, std::uint64_t seed)
{
    testsupport::Random random(seed);
    std::vector<double> x(3 * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + 3 * static_cast<std::size_t>(j);
        if (j >= 251 && random.unit() < 0.8) {
            std::memcpy(c, x.data() + 3 * static_cast<std::size_t>(random.index(j)), 3 * sizeof(double));
            continue;
        }
        const double g = 100.0 * std::exp(-static_cast<double>(j) / 2000.0) * random.unit();
        const double t = random.unit() * 1.5707963267948966;
        const double p = random.unit() * 1.5707963267948966;
        c[0] = (1 + g) * std::cos(t) * std::cos(p);
        c[1] = (1 + g) * std::cos(t) * std::sin(p);
        c[2] = (1 + g) * std::sin(t);
    }
    return x;
}

std::vector<Shape> shapes(bool quick, const std::vector<std::int32_t>& rows, const std::vector<std::int32_t>& columns)
{
    std::vector<Shape> s;
    for (benchdata::Kind kind : benchdata::allKinds)
        for (std::int32_t M : rows)
            for (std::int32_t N : columns)
                s.push_back({benchdata::kindName(kind), M, N, benchdata::points(kind, M, N, 1)});
    for (std::int32_t M : {8, 15})
        for (std::int32_t N : {1000, 10000, 100000})
            if (!quick || N == 1000)
                s.push_back({"low-dimensional", M, N, lowDimensional(M, N, 2)});
    for (std::int32_t N : {16384, 17000, 100000})
        if (!quick)
            s.push_back({"uniform", 15, N, benchdata::points(benchdata::Kind::Uniform, 15, N, 1)});
    for (std::int32_t M : {20, 30})
        for (std::int32_t N : {1000, 10000, 100000})
            if (!quick || N == 1000)
                s.push_back({"uniform", M, N, benchdata::points(benchdata::Kind::Uniform, M, N, 1)});
    for (std::int32_t N : {10000, 100000}) {
        if (quick && N > 10000)
            break;
        s.push_back({"decades", 2, N, decades(N, false, 3)});
        s.push_back({"decades-front", 2, N, decades(N, true, 3)});
    }
    s.push_back({"archive", 3, 25100, archive(25100, 4)});
    return s;
}

bool chosen(const std::vector<std::string>& names, const std::string& name)
{
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    std::vector<std::string> shapeNames;
    std::vector<std::string> variantNames;
    std::vector<std::int32_t> rows{4, 5, 8, 10};
    std::vector<std::int32_t> columns{1000, 10000, 100000};
    auto numbers = [](const char* list) {
        std::vector<std::int32_t> v;
        for (const std::string& part : tabletiming::split(list))
            v.push_back(std::atoi(part.c_str()));
        return v;
    };
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--quick")
            quick = true;
        else if (arg == "--shapes" && a + 1 < argc)
            shapeNames = tabletiming::split(argv[++a]);
        else if (arg == "--variants" && a + 1 < argc)
            variantNames = tabletiming::split(argv[++a]);
        else if (arg == "--rows" && a + 1 < argc)
            rows = numbers(argv[++a]);
        else if (arg == "--columns" && a + 1 < argc)
            columns = numbers(argv[++a]);
        else {
            std::fprintf(stderr, "usage: frontmark_paths [--quick] [--shapes a,b,...] [--variants a,b,...]"
                                 " [--rows 4,5,...] [--columns 1000,...]\n");
            return 2;
        }
    }
    std::vector<const variants::FrontVariant*> forced;
    for (const variants::FrontVariant& v : variants::PATH_VARIANTS)
        if (chosen(variantNames, v.name))
            forced.push_back(&v);
    std::printf("| data | M | N | front | ours ms | moocore/ours |");
    for (const variants::FrontVariant* v : forced)
        std::printf(" %s |", v->name);
    std::printf("\n|---|---|---|---|---|---|");
    for (std::size_t i = 0; i < forced.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    std::fflush(stdout);
    int differ = 0;
    if (quick) {
        rows = {5};
        columns = {1000};
    }
    for (const Shape& s : shapes(quick, rows, columns)) {
        if (!chosen(shapeNames, s.name))
            continue;
        const std::int32_t M = s.M;
        const std::int32_t N = s.N;
        std::vector<std::int32_t> front(static_cast<std::size_t>(N));
        std::vector<std::vector<std::int32_t>> theirs(forced.size(), front);
        std::vector<std::function<void()>> calls;
        calls.push_back([&] { variants::markAsThePluginDoes(N, M, s.x.data(), front.data()); });
#ifdef CONEFRONT_WITH_MOOCORE
        std::vector<double> clean;
        for (std::int32_t j = 0; j < N; ++j) {
            const double* c = s.x.data() + static_cast<std::size_t>(j) * M;
            if (std::all_of(c, c + M, [](double v) { return v == v; }))
                clean.insert(clean.end(), c, c + M);
        }
        std::vector<std::uint8_t> nondominated(clean.size() / M);
        calls.push_back([&] { moocoreFirstFront(nondominated.data(), clean.data(), nondominated.size(), M); });
#endif
        std::vector<std::int32_t> defaults(front);
        calls.push_back([&] { variants::markWithExactScratch(N, M, s.x.data(), defaults.data()); });
        for (std::size_t i = 0; i < forced.size(); ++i)
            calls.push_back([&, i] { forced[i]->mark(N, M, s.x.data(), theirs[i].data()); });
        const std::vector<double> t = medianSecondsTogether(calls);
        std::int64_t kept = 0;
        for (std::int32_t v : front)
            kept += v != NO_COLUMN;
        std::printf("| %s | %d | %d | %lld | %.3f |", s.name.c_str(), M, N, static_cast<long long>(kept), t[0] * 1e3);
#ifdef CONEFRONT_WITH_MOOCORE
        std::printf(" %.2f |", t[1] / t[0]);
        const std::size_t base = 2;
#else
        std::printf(" - |");
        const std::size_t base = 1;
#endif
        differ += defaults != front;
        for (std::size_t i = 0; i < forced.size(); ++i) {
            const bool same = theirs[i] == front;
            differ += !same;
            std::printf(" %.2f%s |", t[base + 1 + i] / t[base], same ? "" : " DIFFERS");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return differ > 0 ? 1 : 0;
}
