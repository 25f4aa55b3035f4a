// Point sets of the frontmark benchmarks: uniform in [0, 1]^M, or all
// mutually non-dominated (M = 2 on the line x + y = 1, M >= 3 on the
// positive part of the unit sphere). Column by column, M x N.
#ifndef CONEFRONT_FRONTMARK_DATA_H
#define CONEFRONT_FRONTMARK_DATA_H

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace benchdata {

inline std::vector<double> uniformPoints(std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (double& v : x)
        v = unit(random);
    return x;
}

inline std::vector<double> frontPoints(std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> normal;
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + static_cast<std::size_t>(j) * M;
        if (M == 2) {
            c[0] = unit(random);
            c[1] = 1.0 - c[0];
            continue;
        }
        double norm = 0.0;
        for (std::int32_t k = 0; k < M; ++k) {
            c[k] = std::fabs(normal(random));
            norm += c[k] * c[k];
        }
        norm = std::sqrt(norm);
        for (std::int32_t k = 0; k < M; ++k)
            c[k] /= norm;
    }
    return x;
}

} // namespace benchdata

#endif
