// conepick's scan against the automatic choice between scan and index, side
// by side in one run, as a table: per point the median time of each (runs
// alternate), their ratio, and which path the choice took. Both must give
// the same picks, or the program stops.
//
// Cases: "uniform" objectives uniform in [0, 1] with random positive
// directions ("random") or simplex-lattice directions ("lattice"), at each
// maxAngle of the grid; "front": candidates near the front |x| = 1 with
// lattice directions, one per candidate, and maxAngle the angle between
// neighbouring lattice directions. ideal 0, nadir 1.
//
//   conepick_index_table [--columns 1000,10000] [--rows 2,3,5,10]
//                        [--kinds uniform,front] [--repetitions 5]
//                        [--forced-up-to 10000] [--quick]
//
// The index forced (whatever the estimate says) is timed too, for the front
// case always and otherwise up to --forced-up-to columns: forced onto wide
// cones it tests most columns at several times the scan's cost each.
// --repetitions is the least number of runs of each side per point (short
// points run more, up to about 0.3 s of scanning; points whose scan takes
// over a second run once). --quick is a smoke run (N = 1000, M = 2 and 3,
// one repetition); no figure of it is a measurement. Pin the program from
// outside: taskset -c 7 build/bench/conepick_index_table.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cone_index.h"
#include "cone_scan.h"
#include "select_in_cone.h"
#include "test_support.h"

namespace {

struct Problem {
    std::int32_t M = 0, N = 0;
    std::vector<double> objectives, directions, ideal, nadir;
    double neighbourAngle = 0.0;
};

// The compositions of H into M parts, in lexicographic order.
void compositions(std::int32_t M, std::int32_t H, std::vector<std::int32_t>& part, std::int32_t k,
                  std::vector<std::vector<std::int32_t>>& out)
{
    if (k == M - 1) {
        part[static_cast<std::size_t>(k)] = H;
        out.push_back(part);
        return;
    }
    for (std::int32_t h = H; h >= 0; --h) {
        part[static_cast<std::size_t>(k)] = h;
        compositions(M, H - h, part, k + 1, out);
    }
}

double binomial(std::int32_t n, std::int32_t k)
{
    double r = 1.0;
    for (std::int32_t i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// N directions from the coarsest simplex lattice with at least N points,
// taken evenly through it; the neighbour angle is that between (H, 0, ...)
// and (H - 1, 1, 0, ...).
void latticeDirections(Problem& p)
{
    const std::int32_t M = p.M, N = p.N;
    std::int32_t H = 1;
    while (binomial(H + M - 1, M - 1) < N)
        ++H;
    std::vector<std::vector<std::int32_t>> points;
    std::vector<std::int32_t> part(static_cast<std::size_t>(M));
    compositions(M, H, part, 0, points);
    const std::size_t count = points.size();
    p.directions.resize(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t i = 0; i < N; ++i) {
        const auto& point = points[static_cast<std::size_t>(i) * count / static_cast<std::size_t>(N)];
        for (std::int32_t k = 0; k < M; ++k)
            p.directions[static_cast<std::size_t>(i) * M + k] = point[static_cast<std::size_t>(k)];
    }
    const double h = H;
    p.neighbourAngle = std::acos((h - 1.0) / std::sqrt((h - 1.0) * (h - 1.0) + 1.0));
}

Problem makeProblem(const std::string& kind, bool lattice, std::int32_t M, std::int32_t N)
{
    testsupport::Random random(20261223u + 131u * static_cast<unsigned>(M) + static_cast<unsigned>(N));
    Problem p;
    p.M = M;
    p.N = N;
    const std::size_t size = static_cast<std::size_t>(M) * static_cast<std::size_t>(N);
    p.objectives.resize(size);
    if (kind == "front") {
        for (std::int32_t j = 0; j < N; ++j) {
            double* x = p.objectives.data() + static_cast<std::size_t>(j) * M;
            double length = 0.0;
            for (std::int32_t k = 0; k < M; ++k) {
                x[k] = std::fabs(random.bell()) + 1e-3;
                length += x[k] * x[k];
            }
            const double scale = (1.0 + 0.02 * random.unit()) / std::sqrt(length);
            for (std::int32_t k = 0; k < M; ++k)
                x[k] *= scale;
        }
    } else {
        for (double& v : p.objectives)
            v = random.unit();
    }
    if (lattice) {
        latticeDirections(p);
    } else {
        p.directions.resize(size);
        for (double& v : p.directions)
            v = 1.0 - random.unit();
    }
    p.ideal.assign(static_cast<std::size_t>(M), 0.0);
    p.nadir.assign(static_cast<std::size_t>(M), 1.0);
    return p;
}

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// One call as the gateway makes it: ask for scratch, take it from the C
// library, select, give it back.
void automatic(const Problem& p, double maxAngle, std::int32_t* picks)
{
    const std::size_t bytes = coneScratchAdvised(p.M, p.N, p.objectives.data(), p.directions.data(), p.ideal.data(),
                                                 p.nadir.data(), maxAngle);
    void* scratch = bytes > 0 ? std::malloc(bytes) : nullptr;
    selectInConeWithScratch(p.M, p.N, picks, p.objectives.data(), p.directions.data(), p.ideal.data(), p.nadir.data(),
                            maxAngle, scratch, scratch != nullptr ? bytes : 0);
    std::free(scratch);
}

// Whether the automatic choice takes the index for this call (untimed).
bool choosesIndex(const Problem& p, double maxAngle)
{
    const conescan::AngleTest angle = conescan::angleTest(maxAngle);
    const std::size_t bytes = coneindex::bytesFor(p.M, p.N);
    if (bytes == 0 || std::isnan(angle.low))
        return false;
    std::vector<float> scratch(bytes / sizeof(float) + 1);
    std::vector<std::int32_t> picks(static_cast<std::size_t>(p.N));
    const conescan::Call call{
        p.M,  p.N, p.objectives.data(), p.directions.data(), p.ideal.data(), p.nadir.data(), angle, scratch.data(),
        bytes};
    return coneindex::mightPay(call) && coneindex::select(false, call, picks.data());
}

// The index whatever the estimate says, with scratch from the C library.
void forced(const Problem& p, double maxAngle, std::int32_t* picks)
{
    const std::size_t bytes = coneindex::bytesFor(p.M, p.N);
    void* scratch = std::malloc(bytes);
    conescan::selectInConeOn(conescan::INDEX_PATH, p.M, p.N, picks, p.objectives.data(), p.directions.data(),
                             p.ideal.data(), p.nadir.data(), maxAngle, scratch, scratch != nullptr ? bytes : 0);
    std::free(scratch);
}

void scan(const Problem& p, double maxAngle, std::int32_t* picks)
{
    selectInCone(p.M, p.N, picks, p.objectives.data(), p.directions.data(), p.ideal.data(), p.nadir.data(), maxAngle);
}

void point(const Problem& p, const char* name, const char* angleName, double maxAngle, int runs, bool withForced)
{
    std::vector<std::int32_t> scanned(static_cast<std::size_t>(p.N)), chosen(static_cast<std::size_t>(p.N)),
        indexed(static_cast<std::size_t>(p.N));
    std::vector<double> scanTimes, chosenTimes, indexTimes;
    const bool tookIndex = choosesIndex(p, maxAngle);
    // Scan and automatic choice take turns at going first; the forced index
    // runs apart, after them, since a long run of it slows whatever follows.
    double spent = 0.0;
    for (int r = 0; r < runs || (spent < 0.3 && r < 201); ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            if ((r + turn) % 2 == 0) {
                scan(p, maxAngle, scanned.data());
                scanTimes.push_back(seconds(start));
                spent += scanTimes.back();
            } else {
                automatic(p, maxAngle, chosen.data());
                chosenTimes.push_back(seconds(start));
            }
        }
        if (r == 0 && scanTimes[0] > 1.0)
            break;
    }
    for (std::size_t r = 0; withForced && r < scanTimes.size(); ++r) {
        const auto start = std::chrono::steady_clock::now();
        forced(p, maxAngle, indexed.data());
        indexTimes.push_back(seconds(start));
    }
    if (scanned != chosen || (withForced && scanned != indexed)) {
        std::fprintf(stderr, "different picks: %s M %d N %d maxAngle %s\n", name, p.M, p.N, angleName);
        std::exit(1);
    }
    std::int64_t picked = 0;
    for (std::int32_t v : scanned)
        picked += v != NO_COLUMN;
    const double s = median(scanTimes), a = median(chosenTimes);
    char forcedTime[32] = "-", forcedRatio[32] = "-";
    if (withForced) {
        const double x = median(indexTimes);
        std::snprintf(forcedTime, sizeof forcedTime, "%.3f", x * 1e3);
        std::snprintf(forcedRatio, sizeof forcedRatio, "%.2f", s / x);
    }
    std::printf("| %-15s | %2d | %6d | %-8s | %10.3f | %10.3f | %9.2f | %-5s | %10s | %10s | %6lld |\n", name, p.M, p.N,
                angleName, s * 1e3, a * 1e3, s / a, tookIndex ? "index" : "scan", forcedTime, forcedRatio,
                static_cast<long long>(picked));
    std::fflush(stdout);
}

std::vector<std::string> split(const char* list)
{
    std::vector<std::string> out;
    std::string item;
    for (const char* c = list;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!item.empty())
                out.push_back(item);
            item.clear();
            if (*c == '\0')
                break;
        } else {
            item += *c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> sizes = {"1000", "10000"}, rows = {"2", "3", "5", "10"}, cases = {"uniform", "front"};
    int runs = 5;
    std::int32_t forcedUpTo = 10000;
    for (int a = 1; a < argc; ++a) {
        const bool hasValue = a + 1 < argc;
        if (!std::strcmp(argv[a], "--quick")) {
            sizes = {"1000"};
            rows = {"2", "3"};
            runs = 1;
            forcedUpTo = 0;
        } else if (hasValue && !std::strcmp(argv[a], "--columns")) {
            sizes = split(argv[++a]);
        } else if (hasValue && !std::strcmp(argv[a], "--rows")) {
            rows = split(argv[++a]);
        } else if (hasValue && !std::strcmp(argv[a], "--kinds")) {
            cases = split(argv[++a]);
        } else if (hasValue && !std::strcmp(argv[a], "--forced-up-to")) {
            forcedUpTo = std::atoi(argv[++a]);
        } else if (hasValue && !std::strcmp(argv[a], "--repetitions")) {
            runs = std::max(1, std::atoi(argv[++a]));
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[a]);
            return 2;
        }
    }
    const struct {
        const char* name;
        double value;
    } angles[] = {{"0.01", 0.01}, {"0.05", 0.05}, {"0.1", 0.1}, {"0.3", 0.3}, {"0.5", 0.5}, {"pi", 3.141592653589793}};
    std::printf("| case            |  M |      N | maxAngle |  scan (ms) |  auto (ms) | scan/auto | took  "
                "| index (ms) | scan/index | picked |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const std::string& n : sizes)
        for (const std::string& m : rows) {
            const std::int32_t N = std::atoi(n.c_str()), M = std::atoi(m.c_str());
            for (const std::string& c : cases) {
                if (c == "front") {
                    const Problem p = makeProblem("front", true, M, N);
                    char angle[32];
                    std::snprintf(angle, sizeof angle, "%.3g", p.neighbourAngle);
                    point(p, "front/lattice", angle, p.neighbourAngle, runs, true);
                    continue;
                }
                for (bool lattice : {false, true}) {
                    const Problem p = makeProblem("uniform", lattice, M, N);
                    for (const auto& angle : angles)
                        point(p, lattice ? "uniform/lattice" : "uniform/random", angle.name, angle.value, runs,
                              N <= forcedUpTo);
                }
            }
        }
    return 0;
}
