// Generated problems for differential tests, fuzz seeds and the results
// digest. Each problem is a pure function of its seed, on every platform:
// the generator uses only integer arithmetic and exact conversions, and the
// one angle it computes follows the kernels' own rounding rules.
#ifndef CONEFRONT_CORPUS_H
#define CONEFRONT_CORPUS_H

#include <cstdint>
#include <vector>

namespace corpus {

struct ConeProblem {
    std::int32_t M = 0;
    std::int32_t N = 0;
    std::vector<double> objectives; // M x N
    std::vector<double> directions; // M x N
    std::vector<double> ideal;      // M
    std::vector<double> nadir;      // M
    double maxAngle = 0.0;
};

struct FrontProblem {
    std::int32_t M = 0;
    std::int32_t N = 0;
    std::vector<double> objectives; // M x N
};

// Sizes from 0 to about 300 in either count (mostly small), values that make
// NaN, signed zeros, infinities, subnormals, duplicates and ties likely,
// zero, negative and on-the-line directions, equal and reversed ideal and
// nadir, and maxAngle often exactly at, or one double below, the angle of
// some column to some direction.
ConeProblem coneProblem(std::uint64_t seed);

// Sizes as above; NaN, signed zeros, infinities, subnormals, duplicate and
// tied columns, fronts of many mutually non-dominated points and long chains.
FrontProblem frontProblem(std::uint64_t seed);

// The cosine the kernels form between column j of objectives and direction
// i, and its angle (the library's acos).
double coneCosine(const ConeProblem& problem, std::int32_t j, std::int32_t i);
double coneAngle(const ConeProblem& problem, std::int32_t j, std::int32_t i);

} // namespace corpus

#endif
