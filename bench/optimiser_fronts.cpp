// frontmark and frontrank on what optimisers hand them, side by side with
// moocore's first-front filter (keeping weakly dominated duplicates) and its
// pareto_rank, when built with CONEFRONT_MOOCORE_DIR. The data: the files
// optimiser_runs writes (pagmo's NSGA-II and MOEA/D populations, parent and
// offspring unions and archives on DTLZ, WFG and ZDT), and shapes made here
// (see Shape), each at a range of M and N. Prints a Markdown table of median
// times per call and ratios (moocore's time over ours: above 1, ours is
// faster), then for each kernel the grid's worst point and median ratio.
//
//   optimiser_fronts [--quick] [--cold] [--data DIR] [--select a,b,...]
//                    [--shapes a,b,...] [--rows 2,3,...] [--columns 100,...]
//                    [--only frontmark|frontrank] [--variant NAME,...]
//                    [--repetitions R] [--limit SECONDS]
//                    [--plugin-points DIR] [--plugin-up-to SECONDS]
//
// --data DIR: the files of optimiser_runs (none: made shapes only);
//   --select keeps the files whose names contain every part given (for
//   example nsga2,-union-); --select none leaves them all out.
// --shapes: the made shapes to run (default all; none: no shape); --rows
//   and --columns replace every shape's own rows and the columns 100 to 10^6,
//   and keep only the optimisers' files of those M and N (populations: 100,
//   1000; unions: 200, 2000; archives: 25100, 101000, 26000).
// --variant: frontmark's variants (FRONT_VARIANTS of
//   tests/support/front_variants.h) and frontrank's (RANK_VARIANTS of
//   bench/rank_variants.h), or all-frontmark / all-frontrank, timed in the
//   same turns; each
//   gets its time, moocore's ratio to it, and the shipped entry's time over
//   its own (above 1: the variant is faster). The variants take their
//   scratch from a vector they fill, the shipped entry from the plug-ins'
//   allocator.
// --plugin-points DIR: writes every point where a kernel call of ours or
//   moocore's takes 10 us or more and each of ours at most --plugin-up-to
//   seconds (default 0.25), with moocore's and our kernel times, for the
//   Octave table of optimiser_table (peers/optimiser_plugins.m).
//
// Every method runs as warm calls: 2 ms to warm up, 2 ms to count a call,
// then R samples (default 7; 3 for calls over 0.2 s) of 2 ms or more in
// turns. A method whose first call takes longer than --limit seconds
// (default 2) has that call as its only sample; from 10^5 columns, one whose
// time at the previous N, scaled by the growth seen, says it would is left
// out ("-", with that estimate).
//
// --cold: calls as an optimiser makes them, each on other data than the
// last. All points selected are read and each method called once on each
// (the check, and the first call the limit and the estimates read); then
// rounds call every method once on every point: the methods in turn, each
// on every point (in a fixed shuffled order) before the next, their order
// moving on by one each round. The point's data is read just before each
// call (untimed), as an optimiser has just written it. Each call is timed
// alone, less the cost of a clock reading (measured at the start, shown at
// the end); the table shows medians of R samples (default 21; 3 for calls
// over 0.2 s). Between two calls on one point come the calls on all the
// others, enough that the branch predictor and the caches keep nothing of
// it when the points are many: select ten or more (it warns below ten), and
// no more than memory holds at once.
//
// The table checks every front and rank against moocore's and every
// variant's against the shipped entry's. The summary counts, for each ratio a / b, the points where b was left out, and
// those where only a was (moocore, there, would have taken over the limit).
//
// moocore has no rule for NaN, so it gets the NaN-free columns only (copied
// before timing); ours gets every column, as it must.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "front_data.h"
#include "front_variants.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "rank_variants.h"
#include "scratch.h"
#include "table_timing.h"
#include "test_support.h"
#ifdef CONEFRONT_WITH_MOOCORE
#include "moocore_peer.h"
#endif

namespace {

using tabletiming::calibrate;
using tabletiming::Clock;
using tabletiming::estimate;
using tabletiming::Method;
using tabletiming::seconds;
using tabletiming::split;

// Shapes made here, beside the eight kinds of front_data.h.
enum class Shape {
    Embedded,      // a 2-D set (uniform in the unit square) in M rows: rows 0 and 1, then copies and positive mixes
    EmbeddedFront, // the same from a 2-D front (a quarter circle, as DTLZ5 and DTLZ6 give): every column on the front
    Chain,         // each column dominates the next (in a shuffled order): N fronts
    TwoChains,     // two chains that never dominate each other, their columns interleaved: N/2 fronts
    Decades,       // uniform exponents: every value 10^(6u), spread over six decades
    Kind,          // a kind of front_data.h
};

struct ShapeEntry {
    const char* name;
    Shape shape;
    benchdata::Kind kind;
    std::vector<std::int32_t> rows;
};

std::vector<ShapeEntry> allShapes()
{
    std::vector<ShapeEntry> shapes = {
        {"embedded", Shape::Embedded, benchdata::Kind::Uniform, {5, 10, 20}},
        {"embedded-front", Shape::EmbeddedFront, benchdata::Kind::Uniform, {5, 10, 20}},
        {"chain", Shape::Chain, benchdata::Kind::Uniform, {2, 4, 5, 10}},
        {"two-chains", Shape::TwoChains, benchdata::Kind::Uniform, {2, 5, 10, 20}},
        {"decades", Shape::Decades, benchdata::Kind::Uniform, {2, 3, 5}},
    };
    for (benchdata::Kind k : benchdata::allKinds) {
        std::vector<std::int32_t> rows{3, 5, 10};
        if (k == benchdata::Kind::Uniform)
            rows = {3, 5, 10, 15, 20, 30, 40};
        shapes.push_back({benchdata::kindName(k), Shape::Kind, k, rows});
    }
    return shapes;
}

// Rows 0 and 1 hold the base set; row k >= 2 copies row 0 or 1 (every third
// row each) or mixes them with a weight drawn once for the row.
std::vector<double> embedded(std::int32_t M, std::int32_t N, bool onFront, testsupport::Random& random)
{
    std::vector<double> weight(static_cast<std::size_t>(M));
    for (std::int32_t k = 0; k < M; ++k)
        weight[static_cast<std::size_t>(k)] = k == 0       ? 1.0
                                              : k == 1     ? 0.0
                                              : k % 3 == 0 ? 1.0
                                              : k % 3 == 1 ? 0.0
                                                           : 0.05 + 0.9 * random.unit();
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        double a, b;
        if (onFront) {
            const double angle = 1.5707963267948966 * random.unit();
            a = std::cos(angle);
            b = std::sin(angle);
        } else {
            a = random.unit();
            b = random.unit();
        }
        double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        for (std::int32_t k = 0; k < M; ++k) {
            const double w = weight[static_cast<std::size_t>(k)];
            c[k] = w * a + (1.0 - w) * b;
        }
    }
    return x;
}

// Column of chain position p: p plus a per-row jitter below 1/2, so that
// every row increases along the chain; the columns in a shuffled order.
// Two chains: chain A's row 0 and chain B's row 1 are moved past every
// value of the other chain, so that no column of one dominates one of the
// other; front f holds the f-th column of each.
std::vector<double> chains(std::int32_t M, std::int32_t N, bool two, testsupport::Random& random)
{
    std::vector<std::int32_t> order(static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j)
        order[static_cast<std::size_t>(j)] = j;
    random.shuffle(order);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        const std::int32_t p = order[static_cast<std::size_t>(j)];
        const std::int32_t position = two ? p / 2 : p;
        double* c = x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
        for (std::int32_t k = 0; k < M; ++k)
            c[k] = position + 0.5 * random.unit();
        if (two)
            c[p % 2 == 0 ? 0 : 1] += static_cast<double>(N);
    }
    return x;
}

std::vector<double> makeShape(const ShapeEntry& s, std::int32_t M, std::int32_t N)
{
    testsupport::Random random(static_cast<std::uint64_t>(M) * 1000003u + static_cast<std::uint64_t>(N));
    switch (s.shape) {
    case Shape::Embedded: return embedded(M, N, false, random);
    case Shape::EmbeddedFront: return embedded(M, N, true, random);
    case Shape::Chain: return chains(M, N, false, random);
    case Shape::TwoChains: return chains(M, N, true, random);
    case Shape::Decades: {
        std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
        for (double& v : x)
            v = std::pow(10.0, 6.0 * random.unit());
        return x;
    }
    case Shape::Kind: break;
    }
    return benchdata::points(s.kind, M, N, 1);
}

struct Options {
    std::string data;
    std::vector<std::string> select;
    bool optimiser = true;
    std::vector<ShapeEntry> shapes = allShapes();
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> columns{100, 1000, 10000, 100000, 1000000};
    std::vector<std::int32_t> fileColumns; // the optimisers' files kept by N (empty: all)
    bool frontmark = true, frontrank = true;
    bool cold = false;
    std::vector<std::string> variants;
    int repetitions = 7;
    double limit = 2.0;
    double span = 0.002;
    std::string pluginPoints;
    double pluginUpTo = 0.25;
    // Points of more values than this are left out (memory).
    double maxValues = 2e7;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "%s\nusage: optimiser_fronts [--quick] [--cold] [--data DIR] [--select a,b,...] [--shapes a,b,...]"
                 " [--rows 2,3,...] [--columns 100,...] [--only frontmark|frontrank] [--variant NAME,...]"
                 " [--repetitions R] [--limit SECONDS] [--plugin-points DIR] [--plugin-up-to SECONDS]\nshapes:",
                 why);
    for (const ShapeEntry& s : allShapes())
        std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, "\nvariants: all-frontmark all-frontrank");
    for (const variants::FrontVariant& v : variants::FRONT_VARIANTS)
        std::fprintf(stderr, " %s", v.name);
    for (const rankvariants::RankVariant& v : rankvariants::RANK_VARIANTS)
        std::fprintf(stderr, " %s", v.name);
    std::fprintf(stderr, "\n");
    std::exit(2);
}

std::vector<std::int32_t> counts(const std::string& list) { return tabletiming::counts(list, usage); }

const variants::FrontVariant* frontVariant(const std::string& name)
{
    for (const variants::FrontVariant& v : variants::FRONT_VARIANTS)
        if (name == v.name)
            return &v;
    return nullptr;
}

const rankvariants::RankVariant* rankVariant(const std::string& name)
{
    for (const rankvariants::RankVariant& v : rankvariants::RANK_VARIANTS)
        if (name == v.name)
            return &v;
    return nullptr;
}

Options parse(int argc, char** argv)
{
    Options options;
    bool quick = false, columnsGiven = false, repetitionsGiven = false;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--cold") == 0) {
            options.cold = true;
            continue;
        }
        std::string name, value;
        tabletiming::option(argc, argv, a, "--quick", name, value, usage);
        if (name == "--quick") {
            quick = true;
        } else if (name == "--data") {
            options.data = value;
        } else if (name == "--select") {
            options.optimiser = value != "none";
            options.select = split(value);
        } else if (name == "--shapes") {
            std::vector<ShapeEntry> all = allShapes(), chosen;
            for (const std::string& part : split(value)) {
                if (part == "none")
                    continue;
                auto it = std::find_if(all.begin(), all.end(), [&](const ShapeEntry& s) { return part == s.name; });
                if (it == all.end())
                    usage(("no such shape: " + part).c_str());
                chosen.push_back(*it);
            }
            options.shapes = chosen;
        } else if (name == "--rows") {
            options.rows = counts(value);
        } else if (name == "--columns") {
            options.columns = counts(value);
            options.fileColumns = options.columns;
            columnsGiven = true;
        } else if (name == "--only") {
            options.frontmark = value == "frontmark";
            options.frontrank = value == "frontrank";
            if (!options.frontmark && !options.frontrank)
                usage("--only takes frontmark or frontrank");
        } else if (name == "--variant") {
            for (const std::string& part : split(value)) {
                if (part == "all-frontmark") {
                    for (const variants::FrontVariant& v : variants::FRONT_VARIANTS)
                        options.variants.push_back(v.name);
                } else if (part == "all-frontrank") {
                    for (const rankvariants::RankVariant& v : rankvariants::RANK_VARIANTS)
                        options.variants.push_back(v.name);
                } else if (frontVariant(part) == nullptr && rankVariant(part) == nullptr) {
                    usage(("no such variant: " + part).c_str());
                } else {
                    options.variants.push_back(part);
                }
            }
        } else if (name == "--repetitions") {
            options.repetitions = std::max(1, std::atoi(value.c_str()));
            repetitionsGiven = true;
        } else if (name == "--limit") {
            options.limit = std::atof(value.c_str());
        } else if (name == "--plugin-points") {
            options.pluginPoints = value;
        } else if (name == "--plugin-up-to") {
            options.pluginUpTo = std::atof(value.c_str());
        } else {
            usage(("unknown option " + name).c_str());
        }
    }
    // --quick: each shape at its first M, N = 100 and 1000, three samples of
    // half a millisecond; what other flags give stands.
    if (options.cold && !repetitionsGiven && !quick)
        options.repetitions = 21;
    if (quick) {
        if (!columnsGiven)
            options.columns = {100, 1000};
        if (!repetitionsGiven)
            options.repetitions = 3;
        options.span = 0.0005;
        for (ShapeEntry& s : options.shapes)
            s.rows.resize(1);
    }
    return options;
}

// One data set of the grid.
struct Point {
    std::string data;   // file stem or shape name
    std::string group;  // its group in the summary by group
    std::string file;   // the file it was read from, if any
    std::string series; // the points whose times at smaller N say what a larger N would take
    std::int32_t M = 0, N = 0;
    std::vector<double> x;
};

bool readPoint(const std::string& path, Point& p)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::int32_t header[2];
    bool ok = std::fread(header, sizeof header, 1, f) == 1 && header[0] >= 1 && header[1] >= 1;
    if (ok) {
        p.M = header[0];
        p.N = header[1];
        p.x.resize(static_cast<std::size_t>(p.M) * static_cast<std::size_t>(p.N));
        ok = std::fread(p.x.data(), sizeof(double), p.x.size(), f) == p.x.size();
    }
    std::fclose(f);
    return ok;
}

bool writePoint(const std::string& path, const Point& p)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const std::int32_t header[2] = {p.M, p.N};
    bool ok = std::fwrite(header, sizeof header, 1, f) == 1
              && std::fwrite(p.x.data(), sizeof(double), p.x.size(), f) == p.x.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<std::string> dataFiles(const Options& o)
{
    std::vector<std::string> names;
    if (o.data.empty() || !o.optimiser)
        return names;
    DIR* dir = opendir(o.data.c_str());
    if (dir == nullptr) {
        std::fprintf(stderr, "optimiser_fronts: cannot read %s\n", o.data.c_str());
        std::exit(2);
    }
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".f64") != 0)
            continue;
        bool keep = true;
        for (const std::string& part : o.select)
            keep = keep && name.find(part) != std::string::npos;
        if (keep)
            names.push_back(name.substr(0, name.size() - 4));
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string micro(const Method& m)
{
    char text[48];
    if (!m.enabled) {
        if (!(m.estimated > 0.0 && m.estimated < INFINITY))
            return "-";
        std::snprintf(text, sizeof text, "- (est. %.3g s)", m.estimated);
        return text;
    }
    const double us = m.median * 1e6;
    std::snprintf(text, sizeof text,
                  us < 100     ? "%.2f%s"
                  : us < 10000 ? "%.1f%s"
                               : "%.0f%s",
                  us, m.once ? " (one call)" : "");
    return text;
}

double ratioOf(const Method& a, const Method& b) { return a.enabled && b.enabled ? a.median / b.median : NAN; }

std::string ratioText(double r)
{
    if (r != r)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", r);
    return text;
}

// The ratios of one column of the table over the grid, for its summary.
struct Tally {
    std::string label;
    std::vector<double> ratios;
    double worst = INFINITY;
    std::string worstAt;
    double best = 0.0;
    std::string bestAt;
    int leftOut = 0;     // the second named not timed (left out by its estimate)
    int peerLeftOut = 0; // the first named not timed, the second timed

    void add(const Method& first, const Method& second, const std::string& at)
    {
        const double r = ratioOf(first, second);
        if (r != r) {
            ++(second.enabled ? peerLeftOut : leftOut);
            return;
        }
        ratios.push_back(r);
        if (r < worst) {
            worst = r;
            worstAt = at;
        }
        if (r > best) {
            best = r;
            bestAt = at;
        }
    }

    void print() const
    {
        if (ratios.empty()) {
            std::printf("| %s | 0 | - | - | - | - | - | - | %d | %d |\n", label.c_str(), leftOut, peerLeftOut);
            return;
        }
        const long behind = std::count_if(ratios.begin(), ratios.end(), [](double r) { return r < 1.0; });
        std::printf("| %s | %zu | %.2f | %s | %.2f | %ld | %.2f | %s | %d | %d |\n", label.c_str(), ratios.size(),
                    worst, worstAt.c_str(), tabletiming::median(ratios), behind, best, bestAt.c_str(), leftOut,
                    peerLeftOut);
    }
};

// Each method's times along a series (a made shape at one M), for the
// estimates at the next N.
struct History {
    std::int32_t N = 0;
    std::map<std::string, std::pair<double, double>> times; // method: (previous, before that)
};

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
#ifdef CONEFRONT_WITH_MOOCORE
    const bool withMoocore = true;
#else
    const bool withMoocore = false;
#endif
    std::vector<const variants::FrontVariant*> frontVariants;
    // frontrank's variants with their names.
    struct RankChoice {
        std::string name;
        const rankvariants::RankVariant* variant;
    };
    std::vector<RankChoice> rankVariants;
    for (const std::string& name : options.variants) {
        if (const variants::FrontVariant* v = frontVariant(name)) {
            if (options.frontmark && std::find(frontVariants.begin(), frontVariants.end(), v) == frontVariants.end())
                frontVariants.push_back(v);
        } else if (const rankvariants::RankVariant* r = rankVariant(name)) {
            if (options.frontrank && std::none_of(rankVariants.begin(), rankVariants.end(), [&](const RankChoice& c) {
                    return c.variant == r;
                }))
                rankVariants.push_back({name, r});
        }
    }

    // The header.
    std::string header = "| data | M | N |";
    std::string rule = "|---|---|---|";
    auto column = [&](const std::string& name) {
        header += " " + name + " |";
        rule += "---|";
    };
    if (options.frontmark) {
        column("front");
        column("frontmark us");
        column("moocore us");
        column("moocore / frontmark");
        for (const auto* v : frontVariants) {
            column(std::string(v->name) + " us");
            column("moocore / " + std::string(v->name));
            column("frontmark / " + std::string(v->name));
        }
    }
    if (options.frontrank) {
        column("fronts");
        column("frontrank us");
        column("frontrank N/2 us");
        column("moocore rank us");
        column("moocore / frontrank");
        column("moocore / frontrank N/2");
        for (const RankChoice& v : rankVariants) {
            column(v.name + " us");
            column(v.name + " N/2 us");
            column("moocore / " + v.name);
            column("moocore / " + v.name + " N/2");
            column("frontrank / " + v.name);
            column("frontrank N/2 / " + v.name + " N/2");
        }
    }
    std::printf("%s\n%s\n", header.c_str(), rule.c_str());
    std::fflush(stdout);

    // The summary's columns.
    std::vector<Tally> tallies;
    std::map<std::string, std::size_t> tallyOf;
    // The same by group of points (an optimiser's populations, unions or
    // archives at one population size; a made shape).
    std::vector<std::string> groups;
    std::map<std::string, std::map<std::string, Tally>> byGroup;
    std::string group;
    struct Tallies {
        Tally& all;
        Tally& inGroup;
        void add(const Method& a, const Method& b, const std::string& at)
        {
            all.add(a, b, at);
            inGroup.add(a, b, at);
        }
    };
    auto tally = [&](const std::string& label) -> Tallies {
        auto it = tallyOf.find(label);
        if (it == tallyOf.end()) {
            it = tallyOf.emplace(label, tallies.size()).first;
            tallies.push_back(Tally{label, {}, INFINITY, "", 0.0, "", 0, 0});
        }
        if (byGroup.find(group) == byGroup.end())
            groups.push_back(group);
        Tally& g = byGroup[group][label];
        g.label = label;
        return Tallies{tallies[it->second], g};
    };
    int disagreements = 0;
    std::FILE* pluginList = nullptr;
    if (!options.pluginPoints.empty()) {
        pluginList = std::fopen((options.pluginPoints + "/points.tsv").c_str(), "w");
        if (pluginList == nullptr) {
            std::fprintf(stderr, "optimiser_fronts: cannot write %s/points.tsv\n", options.pluginPoints.c_str());
            return 2;
        }
    }
    std::map<std::string, History> histories;
    const tabletiming::ClockCost clock = tabletiming::clockCost();
    const double clockReading = clock.reading;
    const auto started = Clock::now();

    // A point's data, results and methods. The methods' calls refer to its
    // members, so a Run stays where it was made (held by its unique_ptr).
    struct Run {
        Point p;
        std::vector<double> clean; // moocore's copy: the NaN-free columns
        std::vector<std::int32_t> cleanColumn;
        std::size_t n = 0;
        std::int32_t half = 0;
        // Results: ours, moocore's, and each variant's own.
        std::vector<std::int32_t> front, ranks, ranksHalf;
        std::vector<std::uint8_t> nondominated;
        std::vector<int> rank0;
        std::vector<std::vector<std::int32_t>> variantFront, variantRanks;
        std::int32_t fronts = 0, frontsHalf = 0;
        std::vector<Method> methods;
    };

    // The point's methods, those left out where the series' smaller N say a
    // call would take too long disabled.
    auto prepare = [&](Point& point) {
        auto made = std::make_unique<Run>();
        Run* r = made.get();
        r->p = std::move(point);
        const std::int32_t M = r->p.M, N = r->p.N;
        const double* x = r->p.x.data();
        for (std::int32_t j = 0; j < N; ++j) {
            const double* c = x + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
            if (std::all_of(c, c + M, [](double v) { return v == v; })) {
                r->clean.insert(r->clean.end(), c, c + M);
                r->cleanColumn.push_back(j);
            }
        }
        r->n = r->cleanColumn.size();
        r->half = N / 2;
        const std::size_t columns = static_cast<std::size_t>(N);
        r->front.resize(columns);
        r->ranks.resize(columns);
        r->ranksHalf.resize(columns);
        r->nondominated.resize(r->n);
        r->rank0.resize(r->n);
        r->variantFront.assign(frontVariants.size(), std::vector<std::int32_t>(columns));
        r->variantRanks.assign(2 * rankVariants.size(), std::vector<std::int32_t>(columns));

        std::vector<Method>& methods = r->methods;
        auto add = [&](const std::string& name, std::function<void()> call, bool enabled) {
            Method m;
            m.name = name;
            m.call = std::move(call);
            m.enabled = enabled;
            methods.push_back(std::move(m));
        };
        if (options.frontmark) {
            add(
                "frontmark",
                [r, M, N, x] {
                    const std::size_t bytes = frontScratchAdvised(N, M);
                    void* scratch = takeScratch(bytes);
                    markFirstFrontWithScratch(N, M, x, r->front.data(), scratch, scratch != nullptr ? bytes : 0);
                    freeScratch(scratch);
                },
                true);
#ifdef CONEFRONT_WITH_MOOCORE
            add(
                "moocore", [r, M] { moocoreFirstFront(r->nondominated.data(), r->clean.data(), r->n, M); },
                withMoocore);
#else
            add(
                "moocore", [] {}, false);
#endif
            for (std::size_t v = 0; v < frontVariants.size(); ++v)
                add(
                    frontVariants[v]->name,
                    [r, M, N, x, mark = frontVariants[v]->mark, v] { mark(N, M, x, r->variantFront[v].data()); }, true);
        }
        if (options.frontrank) {
            auto plugin = [M, N, x](std::int32_t count, std::vector<std::int32_t>& ranks, std::int32_t& last) {
                const std::size_t bytes = rankScratchBytes(N, M);
                void* scratch = takeScratch(bytes);
                last = rankFrontsWithScratch(N, M, x, ranks.data(), count, scratch, scratch != nullptr ? bytes : 0);
                freeScratch(scratch);
            };
            add(
                "frontrank", [r, N, plugin] { plugin(N, r->ranks, r->fronts); }, true);
            add(
                "frontrank N/2", [r, plugin] { plugin(r->half, r->ranksHalf, r->frontsHalf); }, true);
#ifdef CONEFRONT_WITH_MOOCORE
            add(
                "moocore rank", [r, M] { moocoreParetoRank(r->rank0.data(), r->clean.data(), r->n, M); }, withMoocore);
#else
            add(
                "moocore rank", [] {}, false);
#endif
            for (std::size_t v = 0; v < rankVariants.size(); ++v) {
                const rankvariants::RankKernel rank = rankVariants[v].variant->rank;
                add(
                    rankVariants[v].name, [r, M, N, x, v, rank] { rank(N, M, x, r->variantRanks[2 * v].data(), N); },
                    true);
                add(
                    rankVariants[v].name + " N/2",
                    [r, M, N, x, v, rank] { rank(N, M, x, r->variantRanks[2 * v + 1].data(), r->half); }, true);
            }
        }

        const History& history = histories[r->p.series];
        if (!r->p.series.empty() && history.N > 0 && N >= 100000)
            for (Method& m : methods) {
                const auto it = history.times.find(m.name);
                if (m.enabled && it != history.times.end()) {
                    m.estimated = it->second.first == it->second.first
                                      ? estimate(it->second.first, it->second.second, history.N, N)
                                      : INFINITY;
                    m.enabled = m.estimated <= options.limit;
                }
            }
        return made;
    };

    // Each method's time at this point (`time` of it; NaN where left out)
    // kept for the estimates at the series' next N.
    auto remember = [&](const Run& r, double (*time)(const Method&)) {
        History& history = histories[r.p.series];
        for (const Method& m : r.methods) {
            auto& t = history.times[m.name];
            t.second = t.first;
            t.first = m.enabled ? time(m) : NAN;
        }
        history.N = r.p.N;
    };

    // Samples a method takes: R, 3 for calls over 0.2 s, 1 for a call over
    // the limit (its first).
    auto wanted = [&](const Method& m) -> std::size_t {
        const std::size_t samples = static_cast<std::size_t>(options.repetitions);
        return m.once ? 1 : m.warm > 0.2 ? std::min<std::size_t>(samples, 3) : samples;
    };

    // Warm calls: R samples of `span` or more, the methods in turns, the
    // point's calls only.
    auto timeWarm = [&](Run& r) {
        for (Method& m : r.methods)
            if (m.enabled)
                calibrate(m, options.limit, options.span);
        std::size_t samples = static_cast<std::size_t>(options.repetitions);
        for (const Method& m : r.methods)
            if (m.enabled && !m.once)
                samples = std::min(samples, wanted(m));
        for (std::size_t s = 0; s < samples; ++s)
            for (Method& m : r.methods)
                if (m.enabled && !m.once)
                    m.perCall.push_back(seconds(m) / static_cast<double>(m.calls));
        for (Method& m : r.methods)
            m.median = m.enabled ? tabletiming::median(m.perCall) : NAN;
        remember(r, [](const Method& m) { return m.median; });
    };

    // Cold calls, first pass: every method once, the points in their order
    // (the series' estimates need the smaller N first); this call is not a
    // sample. A first call over the limit is the only sample.
    auto firstCalls = [&](Run& r) {
        for (Method& m : r.methods)
            if (m.enabled) {
                m.warm = tabletiming::timeCall(m, clockReading);
                if (m.warm > options.limit) {
                    m.once = true;
                    m.perCall.push_back(m.warm);
                }
            }
        remember(r, [](const Method& m) { return m.warm; });
    };

    // Cold calls: each round calls every method once on every point, one
    // call timed alone. A round runs the methods in turn, each on every point
    // before the next, the points in a fixed shuffled order, so that the calls
    // on all other points come between two calls on one point and every
    // method's call follows its own call on another point; the methods' order
    // moves on by one each round. Rounds go on until every method has its
    // samples.
    // The point's data read into the caches before a cold call, untimed: an
    // optimiser has just written the population it passes; the groups of
    // points do not fit in the caches together.
    volatile double sink = 0.0; // the sums kept, so that the reads stay
    auto touch = [&sink](const Run& r) {
        double sum = 0.0;
        for (double v : r.p.x)
            sum += v;
        for (double v : r.clean)
            sum += v;
        sink = sum;
    };
    auto timeCold = [&](std::vector<std::unique_ptr<Run>>& runs) {
        std::vector<std::size_t> order(runs.size());
        for (std::size_t q = 0; q < order.size(); ++q)
            order[q] = q;
        testsupport::Random random(20);
        random.shuffle(order);
        const std::size_t kinds = runs.empty() ? 0 : runs.front()->methods.size();
        for (std::size_t round = 0;; ++round) {
            bool more = false;
            for (std::size_t s = 0; s < kinds; ++s)
                for (std::size_t q : order) {
                    Run& r = *runs[q];
                    Method& m = r.methods[(s + round) % kinds];
                    if (!m.enabled || m.perCall.size() >= wanted(m))
                        continue;
                    touch(r);
                    m.perCall.push_back(tabletiming::timeCall(m, clockReading));
                    more = more || m.perCall.size() < wanted(m);
                }
            if (!more)
                break;
        }
        for (auto& r : runs)
            for (Method& m : r->methods)
                m.median = m.enabled ? tabletiming::median(m.perCall) : NAN;
    };

    // The point's row of the table, its checks and its ratios in the summary.
    auto report = [&](Run& run) {
        const Point& p = run.p;
        const std::int32_t M = p.M, N = p.N;
        group = p.group;
        const std::size_t n = run.n;
        const std::vector<std::int32_t>& front = run.front;
        const std::vector<std::int32_t>& ranks = run.ranks;
        const std::vector<std::int32_t>& ranksHalf = run.ranksHalf;
        const std::vector<std::int32_t>& cleanColumn = run.cleanColumn;
        const std::vector<std::uint8_t>& nondominated = run.nondominated;
        const std::vector<int>& rank0 = run.rank0;
        const std::vector<std::vector<std::int32_t>>& variantFront = run.variantFront;
        const std::vector<std::vector<std::int32_t>>& variantRanks = run.variantRanks;
        const std::int32_t fronts = run.fronts, frontsHalf = run.frontsHalf;
        std::vector<Method>& methods = run.methods;
        auto method = [&](const std::string& name) -> Method& {
            return *std::find_if(methods.begin(), methods.end(), [&](const Method& m) { return m.name == name; });
        };
        // Checks: moocore's results against ours, the variants' against the
        // shipped entry's (each method ran at least once, unless left out).
        std::string differs;
        auto sameFront = [&](const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
            for (std::size_t j = 0; j < a.size(); ++j)
                if ((a[j] != NO_COLUMN) != (b[j] != NO_COLUMN))
                    return false;
            return true;
        };
        if (options.frontmark) {
            Method& ours = method("frontmark");
            if (ours.enabled && method("moocore").enabled) {
                std::vector<bool> inFront(static_cast<std::size_t>(N), true); // NaN columns are kept
                for (std::size_t c = 0; c < n; ++c)
                    inFront[static_cast<std::size_t>(cleanColumn[c])] = nondominated[c] != 0;
                for (std::int32_t j = 0; j < N; ++j)
                    if ((front[static_cast<std::size_t>(j)] != NO_COLUMN) != inFront[static_cast<std::size_t>(j)]) {
                        differs += " moocore's front";
                        break;
                    }
            }
            for (std::size_t v = 0; v < frontVariants.size(); ++v)
                if (ours.enabled && method(frontVariants[v]->name).enabled && !sameFront(front, variantFront[v]))
                    differs += std::string(" ") + frontVariants[v]->name;
        }
        if (options.frontrank) {
            Method& ours = method("frontrank");
            Method& oursHalf = method("frontrank N/2");
            if (method("moocore rank").enabled) {
                // NaN columns are front 1 for us and absent for moocore; the
                // others rank alike, fronts counted from 0 there.
                bool same = true, sameHalf = true;
                for (std::size_t c = 0; c < n; ++c) {
                    const std::int32_t r = rank0[c] + 1;
                    const std::int32_t j = cleanColumn[c];
                    same = same && (!ours.enabled || ranks[static_cast<std::size_t>(j)] == r);
                    sameHalf = sameHalf
                               && (!oursHalf.enabled
                                   || ranksHalf[static_cast<std::size_t>(j)] == (r <= frontsHalf ? r : UNRANKED));
                }
                if (!same)
                    differs += " moocore's ranks";
                if (!sameHalf)
                    differs += " moocore's ranks at N/2";
            }
            for (std::size_t v = 0; v < rankVariants.size(); ++v) {
                if (ours.enabled && method(rankVariants[v].name).enabled && variantRanks[2 * v] != ranks)
                    differs += " " + rankVariants[v].name;
                if (oursHalf.enabled && method(rankVariants[v].name + " N/2").enabled
                    && variantRanks[2 * v + 1] != ranksHalf)
                    differs += " " + rankVariants[v].name + " N/2";
            }
        }

        // The row, and the summary's ratios.
        char at[160];
        std::snprintf(at, sizeof at, "%s M %d N %d", p.data.c_str(), M, N);
        std::string line = "| " + p.data + " | " + std::to_string(M) + " | " + std::to_string(N) + " |";
        auto cell = [&line](const std::string& text) { line += " " + text + " |"; };
        if (options.frontmark) {
            Method& ours = method("frontmark");
            Method& peer = method("moocore");
            std::int64_t kept = 0;
            for (std::int32_t v : front)
                kept += v != NO_COLUMN;
            cell(ours.enabled ? std::to_string(kept) : "-");
            cell(micro(ours));
            cell(micro(peer));
            cell(ratioText(ratioOf(peer, ours)));
            tally("moocore / frontmark").add(peer, ours, at);
            for (const auto* v : frontVariants) {
                Method& m = method(v->name);
                cell(micro(m));
                cell(ratioText(ratioOf(peer, m)));
                tally(std::string("moocore / ") + v->name).add(peer, m, at);
                cell(ratioText(ratioOf(ours, m)));
                tally(std::string("frontmark / ") + v->name).add(ours, m, at);
            }
        }
        if (options.frontrank) {
            Method& ours = method("frontrank");
            Method& oursHalf = method("frontrank N/2");
            Method& peer = method("moocore rank");
            cell(ours.enabled ? std::to_string(fronts) : "-");
            cell(micro(ours));
            cell(micro(oursHalf));
            cell(micro(peer));
            cell(ratioText(ratioOf(peer, ours)));
            cell(ratioText(ratioOf(peer, oursHalf)));
            tally("moocore / frontrank").add(peer, ours, at);
            tally("moocore / frontrank N/2").add(peer, oursHalf, at);
            for (const RankChoice& v : rankVariants) {
                const std::string& name = v.name;
                Method& m = method(name);
                Method& mHalf = method(name + " N/2");
                cell(micro(m));
                cell(micro(mHalf));
                cell(ratioText(ratioOf(peer, m)));
                cell(ratioText(ratioOf(peer, mHalf)));
                tally("moocore / " + name).add(peer, m, at);
                tally("moocore / " + name + " N/2").add(peer, mHalf, at);
                cell(ratioText(ratioOf(ours, m)));
                cell(ratioText(ratioOf(oursHalf, mHalf)));
                tally("frontrank / " + name).add(ours, m, at);
                tally("frontrank N/2 / " + name + " N/2").add(oursHalf, mHalf, at);
            }
        }
        std::printf("%s\n", line.c_str());
        if (!differs.empty()) {
            std::printf("\nRESULTS DIFFER at %s:%s\n\n", at, differs.c_str());
            ++disagreements;
        }
        std::fflush(stdout);

        // The Octave table's points: where a kernel call of ours or
        // moocore's takes 10 us or more, the plug-in's call takes over 20 us
        // or close to it; none where a call of ours took longer than
        // pluginUpTo (Octave times each call six times or more, unbounded).
        if (pluginList != nullptr) {
            auto timeOf = [&](const char* name) -> double {
                for (const Method& m : methods)
                    if (m.name == name && m.enabled)
                        return m.median;
                return NAN;
            };
            const double t[] = {timeOf("frontmark"), timeOf("moocore"), timeOf("frontrank"), timeOf("frontrank N/2"),
                                timeOf("moocore rank")};
            // Ours timed, each call within the plug-in table's bound.
            const bool ours = t[0] <= options.pluginUpTo && t[2] <= options.pluginUpTo && t[3] <= options.pluginUpTo;
            if (ours && std::any_of(std::begin(t), std::end(t), [](double s) { return s >= 1e-5; })) {
                // The optimisers' files are read where they are; made
                // shapes are written beside the list.
                static int number = 0;
                std::string file = p.file;
                if (file.empty()) {
                    file = options.pluginPoints + "/shape" + std::to_string(number++) + ".f64";
                    if (!writePoint(file, p)) {
                        std::fprintf(stderr, "optimiser_fronts: cannot write %s\n", file.c_str());
                        std::exit(2);
                    }
                }
                std::fprintf(pluginList, "%s\t%s\t%d\t%d", file.c_str(), p.data.c_str(), M, N);
                for (double s : t)
                    std::fprintf(pluginList, "\t%.9g", s);
                std::fprintf(pluginList, "\n");
                std::fflush(pluginList);
            }
        }
    };

    // Warm: each point timed and reported as it comes. Cold: every point
    // read and called once first, then timed in rounds over them all.
    std::vector<std::unique_ptr<Run>> runs;
    auto take = [&](Point& p) {
        std::unique_ptr<Run> r = prepare(p);
        if (options.cold) {
            firstCalls(*r);
            runs.push_back(std::move(r));
        } else {
            timeWarm(*r);
            report(*r);
        }
    };
    for (const std::string& stem : dataFiles(options)) {
        Point p;
        p.data = stem;
        p.file = options.data + "/" + stem + ".f64";
        // ALGORITHM-PROBLEM-Mm-Pp-SET[-gG]: "Pp SET".
        const std::size_t size = stem.find("-P");
        const std::size_t set = size == std::string::npos ? size : stem.find('-', size + 1);
        p.group = set == std::string::npos ? stem
                                           : stem.substr(size + 1, set - size - 1) + " "
                                                 + stem.substr(set + 1, stem.find("-g", set) - set - 1);
        if (!readPoint(p.file, p)) {
            std::fprintf(stderr, "optimiser_fronts: cannot read %s/%s.f64\n", options.data.c_str(), stem.c_str());
            return 2;
        }
        auto given = [](const std::vector<std::int32_t>& list, std::int32_t v) {
            return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
        };
        if (!given(options.rows, p.M) || !given(options.fileColumns, p.N))
            continue;
        take(p);
    }
    for (const ShapeEntry& s : options.shapes)
        for (std::int32_t M : options.rows.empty() ? s.rows : options.rows)
            for (std::int32_t N : options.columns) {
                if (static_cast<double>(M) * N > options.maxValues)
                    continue;
                Point p;
                p.data = s.name;
                p.group = s.name;
                p.series = std::string(s.name) + "/" + std::to_string(M);
                p.M = M;
                p.N = N;
                p.x = makeShape(s, M, N);
                take(p);
            }
    if (options.cold) {
        if (runs.size() < 10)
            std::fprintf(stderr,
                         "optimiser_fronts: --cold over %zu points: few calls come between two calls on one"
                         " point\n",
                         runs.size());
        timeCold(runs);
        for (auto& r : runs) {
            report(*r);
            r.reset();
        }
    }
    if (pluginList != nullptr)
        std::fclose(pluginList);

    std::printf("\n| ratio a / b | points | worst | worst at | median | below 1 | best | best at | b left out"
                " | only a left out |\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Tally& t : tallies)
        t.print();
    std::printf("\nBy group: worst / median (points)\n\n| group |");
    for (const Tally& t : tallies)
        std::printf(" %s |", t.label.c_str());
    std::printf("\n|---|");
    for (std::size_t t = 0; t < tallies.size(); ++t)
        std::printf("---|");
    std::printf("\n");
    for (const std::string& g : groups) {
        std::printf("| %s |", g.c_str());
        for (const Tally& t : tallies) {
            const auto it = byGroup[g].find(t.label);
            if (it == byGroup[g].end() || it->second.ratios.empty())
                std::printf(" - |");
            else
                std::printf(" %.2f / %.2f (%zu) |", it->second.worst, tabletiming::median(it->second.ratios),
                            it->second.ratios.size());
        }
        std::printf("\n");
    }
    std::printf("\n%s; %.0f s in all. Ratios above 1: the second named is faster.\n",
                withMoocore ? "moocore built from CONEFRONT_MOOCORE_DIR"
                            : "moocore not built (CONEFRONT_MOOCORE_DIR unset)",
                std::chrono::duration<double>(Clock::now() - started).count());
    if (options.cold)
        std::printf("Cold calls: %d samples a method in rounds over %zu points, each call timed alone; a clock reading"
                    " %.0f ns (subtracted from each call), its smallest step %.0f ns.\n",
                    options.repetitions, runs.size(), clock.reading * 1e9, clock.step * 1e9);
    else
        std::printf("Warm calls: %d samples a method of %.1f ms or more.\n", options.repetitions, options.span * 1e3);
    return disagreements > 0 ? 1 : 0;
}
