// Shapes of data on which front ranking has been slow: chains (each column
// dominates the next, N fronts), two interleaved chains that never dominate
// each other (N/2 fronts), fronts of two dimensions embedded in many rows
// (rows copies or positive combinations of two uniform base objectives),
// and uniform data. Column-major M x N, as the kernels read it.
#ifndef CONEFRONT_RANK_SHAPES_H
#define CONEFRONT_RANK_SHAPES_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace rankshapes {

// The shape of that name ("chain", "two-chains", "low-dim", "uniform");
// an empty vector when there is none.
inline std::vector<double> shape(const std::string& name, std::int32_t M, std::int32_t N, std::uint64_t seed = 1)
{
    const auto m = static_cast<std::size_t>(M);
    std::vector<double> x(m * static_cast<std::size_t>(N));
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = x.data() + static_cast<std::size_t>(j) * m;
        if (name == "chain") {
            for (std::int32_t k = 0; k < M; ++k)
                c[k] = j + 1;
        } else if (name == "two-chains") {
            // Columns 2i and 2i + 1 share rows 0..M - 3 (i) and swap 0 and 1
            // in the last two rows, so neither chain dominates the other.
            for (std::int32_t k = 0; k < M; ++k)
                c[k] = j / 2;
            if (M >= 2) {
                c[M - 2] = j % 2;
                c[M - 1] = 1 - j % 2;
            }
        } else if (name == "low-dim") {
            const double u = unit(random);
            const double v = unit(random);
            for (std::int32_t k = 0; k < M; ++k)
                c[k] = k == 0 ? u : k == 1 ? v : (k % 3 == 0 ? u : k % 3 == 1 ? v : 0.0) + 0.25 * k * u + 0.5 * v;
        } else if (name == "uniform") {
            for (std::int32_t k = 0; k < M; ++k)
                c[k] = unit(random);
        } else {
            return {};
        }
    }
    return x;
}

} // namespace rankshapes

#endif
