/*
 * Writes 1..N into the caller's N entries; N = 0 writes nothing.
 */
#include "column_numbers.h"

void columnNumbers(std::int32_t N, std::int32_t* numbers)
{
    for (std::int32_t j = 0; j < N; ++j)
        numbers[j] = j + 1;
}
