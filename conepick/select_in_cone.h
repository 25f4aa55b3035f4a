#ifndef CONEFRONT_SELECT_IN_CONE_H
#define CONEFRONT_SELECT_IN_CONE_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"

// For each direction i (column i of `directions`), picks[i] is the 1-based
// number of the column of `objectives` that the cone scan selects, or
// NO_COLUMN. Both matrices are M x N; `ideal` and `nadir` hold M values.
// Does nothing when N <= 0.
void selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives, ColumnMatrix directions,
                  const double* ideal, const double* nadir, double maxAngle);

// Bytes of scratch that let selectInConeWithScratch take its index for
// this call (at most about one copy of the objectives), or 0 when it would
// scan anyway. Looks at a sample of the inputs; deterministic.
std::size_t coneScratchAdvised(std::int32_t M, std::int32_t N, ColumnMatrix objectives, ColumnMatrix directions,
                               const double* ideal, const double* nadir, double maxAngle);

// The same result as selectInCone. Searches an index built in `scratch`
// (any alignment of 4, contents need not be set) when it holds
// coneScratchAdvised bytes and an estimate from the built index says it beats
// the scan; otherwise scans, and `scratch` may be null.
void selectInConeWithScratch(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                             ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle,
                             void* scratch, std::size_t scratchBytes);

#endif
