/* moocore's routines as the benchmarks call them: C functions over N points
   of M doubles each, stored point by point (as our columns are). Built only
   when CONEFRONT_MOOCORE_DIR names a moocore source folder; moocore's code
   is compiled from there and never copied into this project. */
#ifndef CONEFRONT_MOOCORE_PEER_H
#define CONEFRONT_MOOCORE_PEER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* nondominated[j] = 1 when no point dominates point j, else 0; points that
   are equal are both kept (moocore's keep_weakly), which gives the same
   front as frontmark on NaN-free data. M is at most 255. */
void moocoreFirstFront(uint8_t* nondominated, const double* points, size_t N, int M);

/* rank[j] = the front of point j, counted from 0 (moocore's pareto_rank). */
void moocoreParetoRank(int* rank, const double* points, size_t N, int M);

#ifdef __cplusplus
}
#endif

#endif
