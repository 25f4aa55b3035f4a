// A throwaway kernel for the check that a new plug-in needs plugins.txt and
// its own files only: the column numbers 1..N.
#ifndef CONEFRONT_COLUMN_NUMBERS_H
#define CONEFRONT_COLUMN_NUMBERS_H

#include <cstdint>

void columnNumbers(std::int32_t N, std::int32_t* numbers);

#endif
