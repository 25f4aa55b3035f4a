// The straightforward kernels, written directly from the selection and
// dominance rules: the reference that the shipped kernels must match entry
// for entry. Same interfaces as the shipped kernels.
#ifndef CONEFRONT_REFERENCE_KERNELS_H
#define CONEFRONT_REFERENCE_KERNELS_H

#include <cstdint>

#include "column_matrix.h"

namespace reference {

void selectInCone(std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives, ColumnMatrix directions,
                  const double* ideal, const double* nadir, double maxAngle);

// The same with the arc cosine given: the direct test maxAngle >= acos(c)
// with a substitute acos, for the tests of angle decisions.
void selectInConeWith(double (*acos)(double), std::int32_t M, std::int32_t N, std::int32_t* picks,
                      ColumnMatrix objectives, ColumnMatrix directions, const double* ideal, const double* nadir,
                      double maxAngle);

void markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front);

std::int32_t rankFronts(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                        std::int32_t count);

// True when column `other` dominates column `x` (the first-front rule).
bool dominates(std::int32_t M, const double* other, const double* x);

} // namespace reference

#endif
