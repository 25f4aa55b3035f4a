#ifndef CONEFRONT_MARK_FIRST_FRONT_H
#define CONEFRONT_MARK_FIRST_FRONT_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"

// front[j] is j + 1 when no other column of the M x N matrix `objectives`
// Pareto-dominates column j (minimisation), NO_COLUMN otherwise. Note the
// order of the counts: columns first. Does nothing when N <= 0.
void markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front);

// Bytes of scratch worth giving markFirstFrontWithScratch for these counts:
// frontScratchRequired(N, M) where the scratch path is the faster one, 0
// where it is not (few columns, one row) or would take more than the larger
// of 256 MiB and three times the bytes of `objectives`.
std::size_t frontScratchAdvised(std::int32_t N, std::int32_t M);

// The least bytes of scratch with which the scratch path runs for these
// counts, whether or not it is faster than the path without; 0 when there is
// no such path (M or N below 2, or a copy of the matrix too large to
// address).
std::size_t frontScratchRequired(std::int32_t N, std::int32_t M);

// The same result as markFirstFront. Takes the scratch path when `scratch`
// (any alignment, contents need not be set) holds at least
// frontScratchRequired(N, M) bytes, else runs without scratch and leaves it
// untouched. Writes nothing outside the first scratchBytes bytes.
void markFirstFrontWithScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front,
                               void* scratch, std::size_t scratchBytes);

#endif
