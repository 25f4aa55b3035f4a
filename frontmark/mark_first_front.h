#ifndef CONEFRONT_MARK_FIRST_FRONT_H
#define CONEFRONT_MARK_FIRST_FRONT_H

#include <cstdint>

#include "column_matrix.h"

// front[j] is j + 1 when no other column of the M x N matrix `objectives`
// Pareto-dominates column j (minimisation), NO_COLUMN otherwise. Note the
// order of the counts: columns first. Does nothing when N <= 0.
void markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front);

#endif
