// Input checks shared by the gateways. Each check raises a host error naming
// the function, the argument and what was given, and returns false when the
// input is refused, so that a gateway can return at once should the host's
// error call ever return.
#ifndef CONEFRONT_MEX_INPUTS_H
#define CONEFRONT_MEX_INPUTS_H

#include <cstdint>

#include "mex.h"

// A full (not sparse), real (not complex) double array.
bool requireFullRealDouble(const char* function, const char* name, const mxArray* input);

// Fewer than 2^31 rows and columns, so that both counts fit the kernels'
// 32-bit signed counts without losing bits.
bool requireCountsFit(const char* function, const char* name, const mxArray* input);

// At least `count` elements; `shape` says in words where the count comes from.
bool requireElements(const char* function, const char* name, const mxArray* input,
                     std::uint64_t count, const char* shape);

// A real numeric or logical array of exactly one element.
bool requireRealScalar(const char* function, const char* name, const mxArray* input);

#endif
