// frontmark as the plug-in runs it, side by side with moocore's first-front
// filter (when built with CONEFRONT_MOOCORE_DIR) and with a lower bound (one
// lexicographic sort of the columns plus a pass), on every kind of data of
// front_data.h. Prints a Markdown table of median times per call and ratios;
// the three methods take turns within every sample, so that the machine's
// drift touches them alike. Every row checks that moocore's front is ours.
//
//   frontmark_moocore [--quick] [--kinds a,b,...] [--rows 2,3,...]
//                     [--columns 1000,...] [--repetitions R] [--limit SECONDS]
//
// Every sample of a method runs enough warm calls to last 5 ms or more; a
// point takes R samples (default 7; at most 3 at N >= 10^6), and at least 7
// where a sample runs five calls or more.
//
// --quick: M 2, 3 and 5 at N = 1000, R = 3 (a smoke run). A method
// is left out at N >= 10^6 when its times at the previous N, scaled by the
// growth seen between them, say a call would take longer than --limit
// seconds (default 20); a first call that takes longer than that is its only
// sample ("one call").
//
// moocore has no rule for NaN, so it is given the NaN-free columns only
// (copied before timing); ours keeps every NaN column, as it must.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "front_comparisons.h"
#include "front_data.h"
#include "front_variants.h"
#include "table_timing.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

namespace {

using tabletiming::Clock;
using tabletiming::estimate;
using tabletiming::median;
using tabletiming::Method;
using tabletiming::seconds;
using tabletiming::split;

// Samples of 5 ms or more (bench/README.md), each method warmed for as long.
void calibrate(Method& m, double limit) { tabletiming::calibrate(m, limit, 0.005); }

struct Options {
    std::vector<benchdata::Kind> kinds{std::begin(benchdata::allKinds), std::end(benchdata::allKinds)};
    std::vector<std::int32_t> rows{2, 3, 4, 5, 6, 8, 10};
    std::vector<std::int32_t> columns{1000, 10000, 100000, 1000000};
    int repetitions = 7;
    double limit = 20.0;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "%s\nusage: frontmark_moocore [--quick] [--kinds a,b,...] [--rows 2,3,...] [--columns 1000,...]"
                 " [--repetitions R] [--limit SECONDS]\nkinds:",
                 why);
    for (benchdata::Kind k : benchdata::allKinds)
        std::fprintf(stderr, " %s", benchdata::kindName(k));
    std::fprintf(stderr, "\n");
    std::exit(2);
}

std::vector<std::int32_t> counts(const std::string& list) { return tabletiming::counts(list, usage); }

Options parse(int argc, char** argv)
{
    Options options;
    for (int a = 1; a < argc; ++a) {
        std::string name, value;
        tabletiming::option(argc, argv, a, "--quick", name, value, usage);
        if (name == "--quick") {
            options.rows = {2, 3, 5};
            options.columns = {1000};
            options.repetitions = 3;
        } else if (name == "--kinds") {
            options.kinds.clear();
            for (const std::string& part : split(value)) {
                benchdata::Kind kind;
                if (!benchdata::kindNamed(part, kind))
                    usage(("no such kind: " + part).c_str());
                options.kinds.push_back(kind);
            }
        } else if (name == "--rows") {
            options.rows = counts(value);
        } else if (name == "--columns") {
            options.columns = counts(value);
        } else if (name == "--repetitions") {
            options.repetitions = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--limit") {
            options.limit = std::atof(value.c_str());
        } else {
            usage(("unknown option " + name).c_str());
        }
    }
    return options;
}

// The lower bound: the NaN-free columns sorted lexicographically, then one
// pass in that order (a running minimum of the last row, which the sort's
// order makes the start of any sweep). Returns the pass's count, so that
// nothing is left unused.
std::int64_t sortAndPass(std::int32_t N, std::int32_t M, const double* x, std::vector<std::int32_t>& order)
{
    order.clear();
    for (std::int32_t j = 0; j < N; ++j) {
        const double* c = x + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        bool nan = false;
        for (std::int32_t k = 0; k < M; ++k)
            nan |= c[k] != c[k];
        if (!nan)
            order.push_back(j);
    }
    std::sort(order.begin(), order.end(), [x, M](std::int32_t a, std::int32_t b) {
        return front::lexLess(M, x + static_cast<std::size_t>(a) * static_cast<std::size_t>(M),
                              x + static_cast<std::size_t>(b) * static_cast<std::size_t>(M));
    });
    std::int64_t lower = 0;
    double least = INFINITY;
    for (std::int32_t j : order) {
        const double v = x[static_cast<std::size_t>(j) * static_cast<std::size_t>(M) + static_cast<std::size_t>(M) - 1];
        lower += v < least;
        least = v < least ? v : least;
    }
    return lower;
}

// Points whose samples run this many calls or more (calls of about a
// millisecond or less) take at least this many samples: their medians move
// most with load.
constexpr long shortCalls = 5;
constexpr int samplesOfShortCalls = 7;

std::string milliseconds(const Method& m)
{
    if (!m.enabled)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%s", median(m.perCall) * 1e3, m.once ? " (one call)" : "");
    return text;
}

std::string ratio(const Method& a, const Method& b)
{
    if (!a.enabled || !b.enabled)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", median(a.perCall) / median(b.perCall));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
#ifdef CONEFRONT_WITH_MOOCORE
    const bool withMoocore = true;
#else
    const bool withMoocore = false;
#endif
    std::printf("| data | M | N | front | ours ms | moocore ms | moocore/ours | bound ms | ours/bound |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int disagreements = 0;
    const auto started = Clock::now();
    for (benchdata::Kind kind : options.kinds) {
        for (std::int32_t M : options.rows) {
            double oursBefore = 0.0, moocoreBefore = 0.0, oursBeforeThat = 0.0, moocoreBeforeThat = 0.0;
            std::int32_t previousN = 0;
            for (std::int32_t N : options.columns) {
                const std::vector<double> x = benchdata::points(kind, M, N, 1);
                // moocore's copy: the NaN-free columns, and their numbers.
                std::vector<double> clean;
                std::vector<std::int32_t> cleanColumn;
                for (std::int32_t j = 0; j < N; ++j) {
                    const double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
                    if (std::all_of(c, c + M, [](double v) { return v == v; })) {
                        clean.insert(clean.end(), c, c + M);
                        cleanColumn.push_back(j);
                    }
                }
                std::vector<std::int32_t> front(static_cast<std::size_t>(N));
                std::vector<std::uint8_t> nondominated(cleanColumn.size());
                std::vector<std::int32_t> order;
                std::int64_t sink = 0;

                Method ours, moocore, bound;
                ours.call = [&] { variants::markAsThePluginDoes(N, M, x.data(), front.data()); };
#ifdef CONEFRONT_WITH_MOOCORE
                moocore.call = [&] { moocoreFirstFront(nondominated.data(), clean.data(), cleanColumn.size(), M); };
#endif
                moocore.enabled = withMoocore;
                bound.call = [&] { sink += sortAndPass(N, M, x.data(), order); };
                // Left out where the previous N says a call would take too long.
                if (previousN > 0 && N >= 1000000) {
                    ours.enabled = estimate(oursBefore, oursBeforeThat, previousN, N) <= options.limit;
                    moocore.enabled =
                        moocore.enabled && estimate(moocoreBefore, moocoreBeforeThat, previousN, N) <= options.limit;
                }
                Method* methods[] = {&ours, &moocore, &bound};
                for (Method* m : methods)
                    if (m->enabled)
                        calibrate(*m, options.limit);
                int samples = N >= 1000000 ? std::min(options.repetitions, 3) : options.repetitions;
                for (Method* m : methods)
                    if (m->enabled && !m->once && m->calls >= shortCalls)
                        samples = std::max(samples, samplesOfShortCalls);
                for (int s = 0; s < samples; ++s)
                    for (Method* m : methods)
                        if (m->enabled && !m->once)
                            m->perCall.push_back(seconds(*m) / static_cast<double>(m->calls));

                std::int64_t kept = 0;
                for (std::int32_t v : front)
                    kept += v != NO_COLUMN;
                bool agree = true;
                if (ours.enabled && moocore.enabled) {
                    std::vector<bool> inFront(static_cast<std::size_t>(N), true); // NaN columns are kept
                    for (std::size_t c = 0; c < cleanColumn.size(); ++c)
                        inFront[static_cast<std::size_t>(cleanColumn[c])] = nondominated[c] != 0;
                    for (std::int32_t j = 0; j < N; ++j)
                        agree = agree
                                && (front[static_cast<std::size_t>(j)] != NO_COLUMN)
                                       == inFront[static_cast<std::size_t>(j)];
                }
                disagreements += !agree;
                std::printf("| %s | %d | %d | %s | %s | %s | %s | %s | %s |\n", benchdata::kindName(kind), M, N,
                            ours.enabled ? std::to_string(kept).c_str() : "-", milliseconds(ours).c_str(),
                            milliseconds(moocore).c_str(), ratio(moocore, ours).c_str(), milliseconds(bound).c_str(),
                            ratio(ours, bound).c_str());
                if (!agree)
                    std::printf("\nFRONTS DIFFER: %s, M %d, N %d\n\n", benchdata::kindName(kind), M, N);
                std::fflush(stdout);
                oursBeforeThat = oursBefore;
                moocoreBeforeThat = moocoreBefore;
                oursBefore = ours.enabled ? median(ours.perCall) : INFINITY;
                moocoreBefore = moocore.enabled ? median(moocore.perCall) : INFINITY;
                previousN = N;
                if (sink == -1)
                    std::printf("\n");
            }
        }
    }
    std::printf("\n%s; %.0f s in all. Ratios above 1: ours is faster.\n",
                withMoocore ? "moocore built from CONEFRONT_MOOCORE_DIR"
                            : "moocore not built (CONEFRONT_MOOCORE_DIR unset)",
                std::chrono::duration<double>(Clock::now() - started).count());
    return disagreements > 0 ? 1 : 0;
}
