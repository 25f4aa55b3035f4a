/*
 * Builds random cone and front problems by drawing from one generator per problem in a fixed
 * sequence, so adding, removing or moving a draw changes the problem that a seed stands for. The
 * sizes come first, then a palette that sets how often special values and ties occur, then the
 * objectives, some of which are overwritten by duplicates. A cone problem goes on to directions,
 * ideal and nadir, and takes its limit angle last, because that may be computed from all the
 * others.
 */
#include "corpus.h"

#include <cmath>
#include <limits>

#include "test_support.h"

namespace corpus {
namespace {

using testsupport::Inf;
using testsupport::NaN;
using testsupport::Random;

// A count: mostly small, sometimes up to about 300.
std::int32_t count(Random& random, std::int32_t small, std::int32_t large)
{
    // One draw in eight gives 0 to 2, so empty problems occur; one in eight spans 0 to large; the
    // rest give 1 to small.
    switch (random.below(8)) {
    case 0: return static_cast<std::int32_t>(random.below(3));
    case 1: return static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(large) + 1));
    default: return 1 + static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(small)));
    }
}

// One value from a palette chosen per problem: mostly ordinary numbers, with
// the special values at a rate that varies from problem to problem.
struct Palette {
    std::uint32_t specialRate; // out of 1000
    std::uint32_t gridSize;    // values on a coarse grid make ties
    bool grid;
};

Palette palette(Random& random)
{
    const std::uint32_t rates[] = {0, 0, 5, 20, 100};
    // Braces evaluate their elements left to right, which fixes the order of these three draws.
    // The grid size is 2 to 10, so the division by gridSize - 1 in value never divides by zero.
    return {rates[random.below(5)], 2 + random.below(9), random.below(3) == 0};
}

double special(Random& random)
{
    switch (random.below(10)) {
    case 0: return NaN;
    case 1: return -0.0;
    case 2: return 0.0;
    case 3: return Inf;
    case 4: return -Inf;
    case 5: return std::numeric_limits<double>::denorm_min() * (1 + random.below(1000));
    case 6: return -std::numeric_limits<double>::denorm_min() * (1 + random.below(1000));
    case 7: return std::numeric_limits<double>::max();
    case 8: return std::nextafter(1.0, 2.0);
    default: return 1.0;
    }
}

double value(Random& random, const Palette& p)
{
    if (random.below(1000) < p.specialRate)
        return special(random);
    // A grid size of 5 yields only 0, 0.25, 0.5, 0.75 and 1.
    if (p.grid)
        return static_cast<double>(random.below(p.gridSize)) / static_cast<double>(p.gridSize - 1);
    return random.unit();
}

// Replaces some columns by copies of earlier ones.
void duplicateColumns(Random& random, std::vector<double>& matrix, std::int32_t M, std::int32_t N)
{
    if (M <= 0 || N < 2 || random.below(3) != 0)
        return;
    const std::int32_t copies = 1 + static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(N)));
    for (std::int32_t c = 0; c < copies; ++c) {
        // The target is at least 1 and the source lies below it, so a column is never copied onto
        // itself. Later copies may overwrite or reuse earlier ones.
        const std::int32_t to = 1 + static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(N - 1)));
        const std::int32_t from = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(to)));
        for (std::int32_t k = 0; k < M; ++k)
            matrix[static_cast<std::size_t>(to) * M + k] = matrix[static_cast<std::size_t>(from) * M + k];
    }
}

} // namespace

double coneAngle(const ConeProblem& problem, std::int32_t j, std::int32_t i)
{
    return std::acos(coneCosine(problem, j, i));
}

double coneCosine(const ConeProblem& problem, std::int32_t j, std::int32_t i)
{
    const std::int32_t M = problem.M;
    const double* x = problem.objectives.data() + static_cast<std::size_t>(j) * M;
    const double* b = problem.directions.data() + static_cast<std::size_t>(i) * M;
    double dot = 0.0, nn = 0.0, bb = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double n = (x[k] - problem.ideal[k]) / (problem.nadir[k] - problem.ideal[k]);
        dot += b[k] * n;
        nn += n * n;
        bb += b[k] * b[k];
    }
    // The two roots are taken separately and then multiplied; one root of nn * bb could round
    // differently and move the angle by a last place. A zero direction, or M = 0, gives 0 / 0 and
    // so NaN.
    return dot / (std::sqrt(nn) * std::sqrt(bb));
}

ConeProblem coneProblem(std::uint64_t seed)
{
    Random random(seed);
    ConeProblem problem;
    problem.M = count(random, 6, 40);
    problem.N = count(random, 24, 300);
    const std::int32_t M = problem.M, N = problem.N;
    const std::size_t size = static_cast<std::size_t>(M) * static_cast<std::size_t>(N);
    const Palette p = palette(random);

    problem.objectives.resize(size);
    for (double& v : problem.objectives)
        v = value(random, p);
    duplicateColumns(random, problem.objectives, M, N);

    // Directions: positive, with some zero, negative or copied from a column
    // (which puts that column on the direction's line).
    problem.directions.resize(size);
    const bool signedDirections = random.below(4) == 0;
    for (double& v : problem.directions) {
        // On a grid the entries are 0 to 3, so zeros are common; negating one below gives -0.0.
        v = p.grid ? static_cast<double>(random.below(4)) : random.unit();
        if (signedDirections && random.below(2) == 0)
            v = -v;
    }
    for (std::int32_t i = 0; i < N && M > 0; ++i) {
        const std::uint32_t kind = random.below(10);
        double* b = problem.directions.data() + static_cast<std::size_t>(i) * M;
        if (kind == 0) {
            for (std::int32_t k = 0; k < M; ++k)
                b[k] = 0.0;
        } else if (kind == 1) {
            // The copy takes raw objectives, special values included. With ideal 0 and nadir 1 the
            // cosine to that column is 1 up to rounding, as the scale cancels.
            const double* x =
                problem.objectives.data() + static_cast<std::size_t>(random.below(static_cast<std::uint32_t>(N))) * M;
            const double scale = 1 + random.below(4);
            for (std::int32_t k = 0; k < M; ++k)
                b[k] = x[k] * scale;
        }
    }

    // ideal 0 and nadir 1 mostly; sometimes shifted, reversed, equal or NaN.
    problem.ideal.assign(M, 0.0);
    problem.nadir.assign(M, 1.0);
    // Cases 4 to 7 keep 0 and 1, so half of the problems are not altered here.
    switch (random.below(8)) {
    case 0:
        for (std::int32_t k = 0; k < M; ++k) {
            problem.ideal[k] = random.unit() * 0.5 - 0.25;
            problem.nadir[k] = 0.75 + random.unit() * 0.5;
        }
        break;
    case 1:
        // A swapped row has the divisor -1, so x = 0.25 normalizes to (0.25 - 1) / -1 = 0.75.
        for (std::int32_t k = 0; k < M; ++k)
            if (random.below(2) == 0)
                std::swap(problem.ideal[k], problem.nadir[k]);
        break;
    case 2:
        // The ideal is 0 here too, so this row divides by zero: a positive value becomes infinite
        // and a zero becomes NaN.
        if (M > 0)
            problem.nadir[random.below(static_cast<std::uint32_t>(M))] = 0.0;
        break;
    case 3:
        // One NaN here reaches the sums of every column, so all cosines of the problem are NaN.
        if (M > 0)
            problem.ideal[random.below(static_cast<std::uint32_t>(M))] = NaN;
        break;
    default: break;
    }

    // maxAngle: ordinary, exactly at a computed angle, one double below it, or odd.
    const double pi = 3.141592653589793;
    const std::uint32_t kind = random.below(10);
    if (kind < 4 && M > 0 && N > 0) {
        const auto j = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(N)));
        const auto i = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(N)));
        const double angle = coneAngle(problem, j, i);
        // The chosen pair lies exactly on the limit, or just outside it when the limit is one
        // double lower. An angle of 0 then gives a tiny negative limit, and a NaN angle stays NaN.
        problem.maxAngle = kind < 2 ? angle : std::nextafter(angle, -Inf);
    } else if (kind == 4) {
        const double odd[] = {NaN, -1.0, 0.0, pi, 4.0, Inf, -0.0};
        problem.maxAngle = odd[random.below(7)];
    } else {
        problem.maxAngle = random.unit() * pi;
    }
    return problem;
}

FrontProblem frontProblem(std::uint64_t seed)
{
    Random random(seed);
    FrontProblem problem;
    problem.M = count(random, 6, 40);
    problem.N = count(random, 40, 300);
    const std::int32_t M = problem.M, N = problem.N;
    const Palette p = palette(random);
    problem.objectives.resize(static_cast<std::size_t>(M) * static_cast<std::size_t>(N));

    // Shapes 2 to 4 keep the palette's values as drawn. In a chain each row draws its own divisor
    // of 1 to 3, so column 7 holds a mix of 7, 3 and 2.
    const std::uint32_t shape = random.below(5);
    for (std::int32_t j = 0; j < N; ++j) {
        double* x = problem.objectives.data() + static_cast<std::size_t>(j) * M;
        for (std::int32_t k = 0; k < M; ++k)
            x[k] = value(random, p);
        if (shape == 0 && M >= 2) {
            // Mutually non-dominated: the last row makes the row sum constant.
            double sum = 0.0;
            for (std::int32_t k = 0; k + 1 < M; ++k)
                sum += x[k];
            // With M = 3 and 0.25 and 0.5 in the first rows, the last becomes 2.25 and the sum 3.
            // Between finite points of equal sum, a gain in one row costs another, up to rounding.
            x[M - 1] = static_cast<double>(M) - sum;
        } else if (shape == 1) {
            // A chain: every row grows with the column number, with ties.
            for (std::int32_t k = 0; k < M; ++k)
                x[k] = static_cast<double>(j / (1 + static_cast<std::int32_t>(random.below(3))));
        }
    }
    // Duplicating after the shaping keeps the copies exact, since reshaping a chain column would
    // draw new divisors.
    duplicateColumns(random, problem.objectives, M, N);
    return problem;
}

} // namespace corpus
