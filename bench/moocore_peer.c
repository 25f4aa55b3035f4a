/* Calls into moocore's first-front filter (its header-only is_nondominated)
   and its front ranking (pareto_rank, in pareto.c), minimising every
   objective. */
#include "moocore_peer.h"

#include "nondominated.h"

void moocoreFirstFront(uint8_t* nondominated, const double* points, size_t N, int M)
{
    boolvec maximise[MOOCORE_DIMENSION_MAX] = {0};
    is_nondominated(nondominated, points, N, (dimension_t)M, true, maximise);
}

void moocoreParetoRank(int* rank, const double* points, size_t N, int M)
{
    pareto_rank(rank, points, N, (dimension_t)M);
}
