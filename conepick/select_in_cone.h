#ifndef CONEFRONT_SELECT_IN_CONE_H
#define CONEFRONT_SELECT_IN_CONE_H

#include <cstdint>

#include "column_matrix.h"

// For each direction i (column i of `directions`), picks[i] is the 1-based
// number of the column of `objectives` that the cone scan selects, or
// NO_COLUMN. Both matrices are M x N; `ideal` and `nadir` hold M values.
// Does nothing when N <= 0.
void selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks,
                  ColumnMatrix objectives, ColumnMatrix directions,
                  const double* ideal, const double* nadir, double maxAngle);

#endif
