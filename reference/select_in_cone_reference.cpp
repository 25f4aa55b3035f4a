// The straightforward cone selection, kept as the reference that the
// shipped kernel must match bit for bit. Used only by tests and benchmarks.
#include "reference_kernels.h"

#include <cmath>

namespace {

// Component k of column x in normalised space: two differences, then one
// division (a product with a reciprocal would round differently).
double normalised(const double* x, const double* ideal, const double* nadir, std::int32_t k)
{
    return (x[k] - ideal[k]) / (nadir[k] - ideal[k]);
}

// True when column x lies within maxAngle of direction b. Every sum is one
// running total in increasing k. The cosine is not clamped: one that rounds
// outside [-1, 1] gives a NaN angle, and the ordered >= then rejects it, as it
// rejects every other NaN (zero vector, zero direction, non-finite values).
bool insideCone(double (*acos)(double), std::int32_t M, const double* x, const double* b, const double* ideal,
                const double* nadir, double maxAngle)
{
    double dot = 0.0;
    double nn = 0.0;
    double bb = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double n = normalised(x, ideal, nadir, k);
        dot += b[k] * n;
        nn += n * n;
        bb += b[k] * b[k];
    }
    const double cosine = dot / (std::sqrt(nn) * std::sqrt(bb));
    return maxAngle >= acos(cosine);
}

// Distance of column y to the line of direction b, whose length is normB.
// s - p*p is not clamped at 0: when rounding makes it negative the distance is
// NaN, and the tie-break then keeps the current pick.
double distanceToLine(std::int32_t M, const double* y, const double* b, double normB, const double* ideal,
                      const double* nadir)
{
    double s = 0.0;
    double p = 0.0;
    for (std::int32_t k = 0; k < M; ++k) {
        const double n = normalised(y, ideal, nadir, k);
        const double u = b[k] / normB;
        s += n * n;
        p += u * n;
    }
    return std::sqrt(s - p * p);
}

double directionLength(std::int32_t M, const double* b)
{
    double bb = 0.0;
    for (std::int32_t k = 0; k < M; ++k)
        bb += b[k] * b[k];
    return std::sqrt(bb);
}

// Number of objectives in which `pick` is strictly greater than `x`, on raw values.
std::int32_t countWorse(std::int32_t M, const double* pick, const double* x)
{
    std::int32_t count = 0;
    for (std::int32_t k = 0; k < M; ++k)
        if (pick[k] > x[k])
            ++count;
    return count;
}

double libraryAcos(double x) { return std::acos(x); }

} // namespace

void reference::selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                             ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle)
{
    selectInConeWith(libraryAcos, M, N, picks, objectives, directions, ideal, nadir, maxAngle);
}

void reference::selectInConeWith(double (*acos)(double), std::int32_t M, std::int32_t N, std::int32_t* picks,
                                 ColumnMatrix objectives, ColumnMatrix directions, const double* ideal,
                                 const double* nadir, double maxAngle)
{
    for (std::int32_t i = 0; i < N; ++i) {
        // Without objectives every cosine is 0/0: no direction has a candidate.
        // Answering that directly also keeps a negative M from forming offsets.
        if (M <= 0) {
            picks[i] = NO_COLUMN;
            continue;
        }
        const double* b = columnOf(directions, M, i);
        std::int32_t pick = NO_COLUMN;
        for (std::int32_t j = 0; j < N; ++j) {
            const double* x = columnOf(objectives, M, j);
            if (!insideCone(acos, M, x, b, ideal, nadir, maxAngle))
                continue;
            if (pick == NO_COLUMN) {
                pick = j;
                continue;
            }
            const double* current = columnOf(objectives, M, pick);
            const std::int32_t worse = countWorse(M, current, x);
            if (worse == M) {
                pick = j;
            } else if (worse > 0) {
                const double normB = directionLength(M, b);
                const double candidateDistance = distanceToLine(M, x, b, normB, ideal, nadir);
                const double pickDistance = distanceToLine(M, current, b, normB, ideal, nadir);
                if (pickDistance > candidateDistance)
                    pick = j;
            }
        }
        picks[i] = pick == NO_COLUMN ? NO_COLUMN : pick + 1;
    }
}
