// Writes what real optimisers hand to frontmark and frontrank: pagmo's
// NSGA-II and MOEA/D run on the DTLZ, WFG and ZDT problems, with fixed seeds,
// and every data set of a run saved as a file that optimiser_fronts reads.
//
//   optimiser_runs --out DIR [--quick] [--populations 100,1000] [--jobs J]
//
// A run evolves one generation at a time. Its problem is wrapped so that
// every evaluation is logged: the evaluations of a generation are exactly
// its offspring, so that the union of the population before the generation
// and that log is the set NSGA-II sorts (MOEA/D does not sort it, but its
// users keep an archive of such sets). From each run it saves
//   pop-gG    the population after G generations (an early and the last G),
//   union-gG  the parents of generation G with their offspring (2 x pop),
//   archive   every generation's population, one after the other, the
//             initial one included (survivors repeat from one to the next);
//             with 1000 candidates and 8 objectives or more, every fourth
//             generation's, so that one point of the grid takes seconds,
//             not a minute (moocore's ranking of 101,000 columns in 15
//             objectives took 11 s).
// Runs take 250 generations with 100 candidates and 100 with 1000, so that
// archives hold 25,100 columns, 101,000 and 26,000.
//
// A file NAME.f64 holds the row count M and column count N as two 32-bit
// integers, then the M x N objectives column by column as doubles, all in
// this machine's byte order. The runs are the same on every machine with
// the same pagmo and standard library (pagmo draws from std::mt19937 through
// the standard library's distributions, whose output can differ between
// libraries); the files, not the seeds, are the data.
//
// --quick: populations of 100, 30 generations, a few problems (a smoke run).
// --jobs: runs at a time, one thread each (default 1).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pagmo/algorithm.hpp>
#include <pagmo/algorithms/moead.hpp>
#include <pagmo/algorithms/nsga2.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>
#include <pagmo/problems/dtlz.hpp>
#include <pagmo/problems/wfg.hpp>
#include <pagmo/problems/zdt.hpp>

namespace {

using pagmo::vector_double;

// The evaluations of a run, shared by every copy of the problem that pagmo
// makes.
struct Log {
    std::vector<vector_double> fitness;
};

// A problem whose every evaluation is appended to a log.
template <typename Problem>
struct Logged {
    Problem problem;
    std::shared_ptr<Log> log = std::make_shared<Log>();

    vector_double fitness(const vector_double& x) const
    {
        vector_double f = problem.fitness(x);
        log->fitness.push_back(f);
        return f;
    }
    std::pair<vector_double, vector_double> get_bounds() const { return problem.get_bounds(); }
    vector_double::size_type get_nobj() const { return problem.get_nobj(); }
    std::string get_name() const { return problem.get_name(); }
};

struct Run {
    std::string problem; // dtlzK, wfgK or zdtK
    unsigned id;
    std::uint32_t M;
    std::string algorithm; // nsga2 or moead
    unsigned population;
    unsigned generations;
    unsigned seed;

    std::string name() const
    {
        std::ostringstream s;
        s << algorithm << "-" << problem << "-M" << M << "-P" << population;
        return s.str();
    }
};

void write(const std::string& path, std::uint32_t M, const std::vector<vector_double>& columns)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    const std::int32_t header[2] = {static_cast<std::int32_t>(M), static_cast<std::int32_t>(columns.size())};
    bool ok = std::fwrite(header, sizeof header, 1, f) == 1;
    for (const vector_double& c : columns)
        ok = ok && c.size() == M && std::fwrite(c.data(), sizeof(double), M, f) == M;
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The problem of a run, logged. DTLZ: k = 5 (DTLZ1), 20 (DTLZ7), else 10
// position variables past the M - 1 of the front; WFG: 2 (M - 1) position
// and 20 distance variables; ZDT: pagmo's default sizes.
pagmo::problem makeProblem(const Run& run, std::shared_ptr<Log>& log)
{
    if (run.problem.rfind("dtlz", 0) == 0) {
        const unsigned k = run.id == 1 ? 5 : run.id == 7 ? 20 : 10;
        Logged<pagmo::dtlz> p{pagmo::dtlz(run.id, run.M + k - 1, run.M)};
        log = p.log;
        return pagmo::problem(p);
    }
    if (run.problem.rfind("wfg", 0) == 0) {
        const unsigned k = 2 * (run.M - 1);
        Logged<pagmo::wfg> p{pagmo::wfg(run.id, k + 20, run.M, k)};
        log = p.log;
        return pagmo::problem(p);
    }
    Logged<pagmo::zdt> p{run.id == 4 ? pagmo::zdt(4, 10) : pagmo::zdt(run.id, 30)};
    log = p.log;
    return pagmo::problem(p);
}

std::vector<vector_double> fitnesses(const pagmo::population& pop) { return pop.get_f(); }

void execute(const Run& run, const std::string& out)
{
    std::shared_ptr<Log> log;
    pagmo::problem problem = makeProblem(run, log);
    pagmo::population pop(problem, run.population, run.seed);
    pagmo::algorithm algorithm = run.algorithm == "nsga2"
                                     ? pagmo::algorithm(pagmo::nsga2(1u, 0.95, 10., 0.01, 50., run.seed))
                                     : pagmo::algorithm(pagmo::moead(1u, "low discrepancy", "tchebycheff", 20u, 1.0,
                                                                     0.5, 20., 0.9, 2u, true, run.seed));
    const unsigned early = std::min(10u, run.generations);
    const unsigned archiveEvery = run.population >= 1000 && run.M >= 8 ? 4 : 1;
    std::vector<vector_double> archive = fitnesses(pop);
    const std::string stem = out + "/" + run.name();
    for (unsigned g = 1; g <= run.generations; ++g) {
        std::vector<vector_double> parents = fitnesses(pop);
        log->fitness.clear();
        pop = algorithm.evolve(pop);
        std::vector<vector_double> now = fitnesses(pop);
        if (g % archiveEvery == 0)
            archive.insert(archive.end(), now.begin(), now.end());
        if (g == early || g == run.generations) {
            const std::string tag = "-g" + std::to_string(g);
            write(stem + "-pop" + tag + ".f64", run.M, now);
            parents.insert(parents.end(), log->fitness.begin(), log->fitness.end());
            write(stem + "-union" + tag + ".f64", run.M, parents);
        }
    }
    write(stem + "-archive.f64", run.M, archive);
}

std::vector<unsigned> counts(const std::string& list)
{
    std::vector<unsigned> values;
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, ',');)
        values.push_back(static_cast<unsigned>(std::strtoul(part.c_str(), nullptr, 10)));
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    bool quick = false;
    std::vector<unsigned> populations{100, 1000};
    unsigned jobs = 1;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--quick") {
            quick = true;
        } else if (arg == "--out" && a + 1 < argc) {
            out = argv[++a];
        } else if (arg == "--populations" && a + 1 < argc) {
            populations = counts(argv[++a]);
        } else if (arg == "--jobs" && a + 1 < argc) {
            jobs = std::max(1u, static_cast<unsigned>(std::atoi(argv[++a])));
        } else {
            std::fprintf(stderr, "usage: optimiser_runs --out DIR [--quick] [--populations 100,1000] [--jobs J]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "optimiser_runs: --out DIR is required\n");
        return 2;
    }
    if (quick)
        populations = {100};

    // The grid: DTLZ1-7 at M = 3, 5, 8, 10, 15; WFG1-9 at M = 3, 5, 10;
    // ZDT1-4 and 6 (two objectives). --quick: DTLZ2 at M = 3 and 5, WFG4 at
    // M = 5, ZDT1.
    struct Problem {
        std::string family;
        unsigned id;
        std::uint32_t M;
    };
    std::vector<Problem> problems;
    if (quick) {
        problems = {{"dtlz", 2, 3}, {"dtlz", 2, 5}, {"wfg", 4, 5}, {"zdt", 1, 2}};
    } else {
        for (unsigned id = 1; id <= 7; ++id)
            for (std::uint32_t M : {3u, 5u, 8u, 10u, 15u})
                problems.push_back({"dtlz", id, M});
        for (unsigned id = 1; id <= 9; ++id)
            for (std::uint32_t M : {3u, 5u, 10u})
                problems.push_back({"wfg", id, M});
        for (unsigned id : {1u, 2u, 3u, 4u, 6u})
            problems.push_back({"zdt", id, 2});
    }
    std::vector<Run> runs;
    unsigned seed = 20270103;
    for (const Problem& p : problems)
        for (const char* algorithm : {"nsga2", "moead"})
            for (unsigned P : populations) {
                const unsigned generations = quick ? 30 : P <= 100 ? 250 : 100;
                runs.push_back({p.family + std::to_string(p.id), p.id, p.M, algorithm, P, generations, seed++});
            }
    // Largest first, so that the threads finish together.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return static_cast<double>(a.population) * a.population * a.M
               > static_cast<double>(b.population) * b.population * b.M;
    });

    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto worker = [&] {
        for (std::size_t r; (r = next++) < runs.size();) {
            execute(runs[r], out);
            std::lock_guard<std::mutex> lock(printing);
            std::fprintf(stderr, "optimiser_runs: %zu/%zu %s\n", r + 1, runs.size(), runs[r].name().c_str());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
    return 0;
}
