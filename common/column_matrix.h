// Layout shared by every matrix that crosses from the host to a kernel.
#ifndef CONEFRONT_COLUMN_MATRIX_H
#define CONEFRONT_COLUMN_MATRIX_H

#include <cstddef>
#include <cstdint>

// An M x N matrix of doubles stored column by column, as the host lays out a
// real double array: element (k, j) lies at offset k + j*M. Kernels receive
// the address of element (0, 0) together with the counts and never write it.
using ColumnMatrix = const double*;

// The entry of a result vector that names no column.
constexpr std::int32_t NO_COLUMN = -1;

// Start of column j. The offset is formed in 64 bits, so matrices whose last
// column starts beyond element 2^31 - 1 are addressed correctly.
inline const double* columnOf(ColumnMatrix matrix, std::int32_t rows, std::int32_t j)
{
    return matrix + static_cast<std::ptrdiff_t>(j) * rows;
}

#endif
