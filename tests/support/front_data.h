// Point sets of the first-front benchmarks, M x N column by column, one kind
// of data each (see Kind). Shared by every benchmark that times a
// first-front or front-ranking routine, so that their tables describe the
// same data, the same on every platform and standard library, and by the
// differential tests, which run every path on them.
#ifndef CONEFRONT_FRONT_DATA_H
#define CONEFRONT_FRONT_DATA_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace benchdata {

enum class Kind {
    Uniform,        // uniform in the unit cube
    Front,          // every point non-dominated: x0 + x1 = 1 (M = 2), else the positive unit sphere
    Mixed,          // 10 % on the front, the rest each a front point plus up to 0.1 in every row
    FewValues,      // the front rounded to 0.1: few distinct values, many ties and duplicates
    AntiCorrelated, // x0 + x1 = 1, the other rows uniform
    Concave,        // a concave front: one minus a point of the front
    HalfCopies,     // front points, each twice (the second half a shuffled copy of the first)
    WithNaN,        // the front with a NaN in one row of every hundredth column
};

constexpr Kind allKinds[] = {Kind::Uniform,        Kind::Front,   Kind::Mixed,      Kind::FewValues,
                             Kind::AntiCorrelated, Kind::Concave, Kind::HalfCopies, Kind::WithNaN};

inline const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Uniform: return "uniform";
    case Kind::Front: return "front";
    case Kind::Mixed: return "mixed";
    case Kind::FewValues: return "few-values";
    case Kind::AntiCorrelated: return "anti-correlated";
    case Kind::Concave: return "concave";
    case Kind::HalfCopies: return "half-copies";
    case Kind::WithNaN: return "nan";
    }
    return "?";
}

// The kind of that name; false when there is none.
inline bool kindNamed(const std::string& name, Kind& kind)
{
    for (Kind k : allKinds)
        if (name == kindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

inline double* columnAt(std::vector<double>& x, std::int32_t M, std::int32_t j)
{
    return x.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(M);
}

inline std::vector<double> uniformPoints(std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    testsupport::Random random(seed);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (double& v : x)
        v = random.unit();
    return x;
}

// Mutually non-dominated points (up to rounding): on the line x0 + x1 = 1 for
// M = 2, on the positive part of the unit sphere for M >= 3.
inline std::vector<double> frontPoints(std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    testsupport::Random random(seed);
    std::vector<double> x(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));
    for (std::int32_t j = 0; j < N; ++j) {
        double* c = columnAt(x, M, j);
        if (M == 2) {
            c[0] = random.unit();
            c[1] = 1.0 - c[0];
            continue;
        }
        double norm = 0.0;
        for (std::int32_t k = 0; k < M; ++k) {
            c[k] = std::fabs(random.bell());
            norm += c[k] * c[k];
        }
        norm = std::sqrt(norm);
        for (std::int32_t k = 0; k < M; ++k)
            c[k] /= norm;
    }
    return x;
}

inline std::vector<double> points(Kind kind, std::int32_t M, std::int32_t N, std::uint64_t seed)
{
    testsupport::Random random(seed ^ 0x9e3779b97f4a7c15u);
    auto below = [&random](std::int32_t n) { return random.index(n); };
    std::vector<double> x;
    switch (kind) {
    case Kind::Uniform: return uniformPoints(M, N, seed);
    case Kind::Front: return frontPoints(M, N, seed);
    case Kind::Mixed: {
        x = frontPoints(M, N, seed);
        const std::int32_t onFront = std::max<std::int32_t>(1, N / 10);
        for (std::int32_t j = onFront; j < N; ++j) {
            double* c = columnAt(x, M, j);
            std::memcpy(c, columnAt(x, M, below(onFront)), static_cast<std::size_t>(M) * sizeof(double));
            for (std::int32_t k = 0; k < M; ++k)
                c[k] += 0.1 * random.unit();
        }
        std::vector<double> shuffled(x.size());
        std::vector<std::int32_t> order(static_cast<std::size_t>(N));
        for (std::int32_t j = 0; j < N; ++j)
            order[static_cast<std::size_t>(j)] = j;
        random.shuffle(order);
        for (std::int32_t j = 0; j < N; ++j)
            std::memcpy(columnAt(shuffled, M, j), columnAt(x, M, order[static_cast<std::size_t>(j)]),
                        static_cast<std::size_t>(M) * sizeof(double));
        return shuffled;
    }
    case Kind::FewValues:
        x = frontPoints(M, N, seed);
        for (double& v : x)
            v = std::round(v * 10.0) / 10.0;
        return x;
    case Kind::AntiCorrelated:
        x = uniformPoints(M, N, seed);
        for (std::int32_t j = 0; M >= 2 && j < N; ++j) {
            double* c = columnAt(x, M, j);
            c[1] = 1.0 - c[0];
        }
        return x;
    case Kind::Concave:
        x = frontPoints(M, N, seed);
        for (double& v : x)
            v = 1.0 - v;
        return x;
    case Kind::HalfCopies: {
        x = frontPoints(M, N, seed);
        const std::int32_t half = N / 2;
        std::vector<std::int32_t> order(static_cast<std::size_t>(half));
        for (std::int32_t j = 0; j < half; ++j)
            order[static_cast<std::size_t>(j)] = j;
        random.shuffle(order);
        for (std::int32_t j = 0; j < half; ++j)
            std::memcpy(columnAt(x, M, N - half + j), columnAt(x, M, order[static_cast<std::size_t>(j)]),
                        static_cast<std::size_t>(M) * sizeof(double));
        return x;
    }
    case Kind::WithNaN:
        x = frontPoints(M, N, seed);
        for (std::int32_t j = 0; j < N; j += 100)
            columnAt(x, M, j)[below(M)] = std::numeric_limits<double>::quiet_NaN();
        return x;
    }
    return x;
}

} // namespace benchdata

#endif
