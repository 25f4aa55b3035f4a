#ifndef CONEFRONT_RANK_FRONTS_H
#define CONEFRONT_RANK_FRONTS_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "column_matrix.h"

// The entry of a column that an early stop leaves unranked: above every
// front number, so that ranks <= k and sorting by rank behave.
constexpr std::int32_t UNRANKED = std::numeric_limits<std::int32_t>::max();

// ranks[j] is the number of the front that holds column j of the M x N
// matrix `objectives` (minimisation, markFirstFront's dominance): front 1 is
// the set of columns that no column dominates, front k + 1 the set of
// columns that no column outside fronts 1..k dominates. Whole fronts are
// ranked in order, stopping after the first front that brings the number of
// ranked columns to at least `count`; the other columns get UNRANKED.
// count >= N ranks every column, count <= 0 none. Returns the number of the
// last front ranked, 0 when none is. Note the order of the counts: columns
// first. Does nothing and returns 0 when N <= 0.
std::int32_t rankFronts(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                        std::int32_t count);

// Bytes of scratch that rankFrontsWithScratch needs for these counts; 0 when
// there is no scratch path (N < 2, M < 1) or its size could not be
// addressed.
std::size_t rankScratchBytes(std::int32_t N, std::int32_t M);

// The same result as rankFronts. Takes the scratch path when `scratch` (any
// alignment, contents need not be set) holds at least rankScratchBytes(N, M)
// bytes, else runs without scratch (much slower on large inputs) and leaves
// it untouched. Writes nothing outside the first scratchBytes bytes.
std::int32_t rankFrontsWithScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                                   std::int32_t count, void* scratch, std::size_t scratchBytes);

#endif
