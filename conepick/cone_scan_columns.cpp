// The scan one column at a time, for more objectives than a tile of the
// tiled scan holds (above 128 rows), where the per-column work dwarfs what
// vector lanes would save. Built once, for the baseline instruction set.
// ||b|| and the pick's distance are hoisted out of the loop over columns:
// each is formed by the same operations on the same values, so the bits
// are those of forming it anew.
#include <cstdint>

#include "cone_exact.h"
#include "cone_scan.h"

void conescan::scanColumns(const Call& call, std::int32_t* picks)
{
    const std::int32_t M = call.M;
    for (std::int32_t i = 0; i < call.N; ++i) {
        const double* b = columnOf(call.directions, M, i);
        const double normB = directionLength(M, b);
        std::int32_t pick = NO_COLUMN;
        double pickDistance = 0.0;
        bool pickDistanceKnown = false;
        // A direction of length 0 (or NaN) makes every cosine NaN or
        // infinite: it has no candidate.
        for (std::int32_t j = 0; j < call.N && normB > 0.0; ++j) {
            const double* x = columnOf(call.objectives, M, j);
            if (!accepts(cosineOf(columnSums(M, x, b, call.ideal, call.nadir), normB), call.angle))
                continue;
            if (pick == NO_COLUMN) {
                pick = j;
                pickDistanceKnown = false;
                continue;
            }
            const double* current = columnOf(call.objectives, M, pick);
            const std::int32_t worse = countWorse(M, current, x);
            if (worse == M) {
                pick = j;
                pickDistanceKnown = false;
            } else if (worse > 0) {
                const double distance = distanceToLine(M, x, b, normB, call.ideal, call.nadir);
                if (!pickDistanceKnown) {
                    pickDistance = distanceToLine(M, current, b, normB, call.ideal, call.nadir);
                    pickDistanceKnown = true;
                }
                if (pickDistance > distance) {
                    pick = j;
                    pickDistance = distance;
                }
            }
        }
        picks[i] = pick == NO_COLUMN ? NO_COLUMN : pick + 1;
    }
}
