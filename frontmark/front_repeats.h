// Collapsing exact repeats among NaN-free columns: equal columns never
// dominate each other and are dominated together, so a path that decides one
// column of each group decides them all. Columns are equal when every row
// compares equal (-0 equal to +0); the hash that finds candidates for a
// group reads -0 as +0 to agree, and only sameValues decides.
#ifndef CONEFRONT_FRONT_REPEATS_H
#define CONEFRONT_FRONT_REPEATS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "column_matrix.h"
#include "front_comparisons.h"

namespace front {

inline std::uint64_t columnHash(std::int32_t M, const double* x)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::int32_t k = 0; k < M; ++k) {
        const double v = x[k] == 0.0 ? 0.0 : x[k];
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    return h ^ (h >> 29);
}

// Slots of the table collapseRepeats uses for `count` columns: a power of
// two at least twice the count.
inline std::size_t repeatSlots(Index count)
{
    std::size_t slots = 2;
    while (slots < 2 * static_cast<std::size_t>(count))
        slots *= 2;
    return slots;
}

// Leaves one column of each group of equal columns among front[0, count)
// in front[0, distinct), in their order, and returns distinct. next[j],
// for column numbers j, chains the rest of a group behind the column kept
// for it (NO_COLUMN ends a chain). table holds repeatSlots(count) entries.
inline Index collapseRepeats(std::int32_t M, ColumnMatrix objectives, Index count, std::int32_t* front, Index* next,
                             Index* table)
{
    const std::size_t slots = repeatSlots(count);
    for (std::size_t s = 0; s < slots; ++s)
        table[s] = NO_COLUMN;
    Index distinct = 0;
    for (Index p = 0; p < count; ++p) {
        const Index j = front[p];
        const double* x = columnOf(objectives, M, j);
        std::size_t s = static_cast<std::size_t>(columnHash(M, x)) & (slots - 1);
        while (table[s] != NO_COLUMN && !sameValues(M, columnOf(objectives, M, table[s]), x))
            s = (s + 1) & (slots - 1);
        if (table[s] == NO_COLUMN) {
            table[s] = j;
            next[j] = NO_COLUMN;
            front[distinct++] = j;
        } else {
            next[j] = next[table[s]];
            next[table[s]] = j;
        }
    }
    return distinct;
}

// The front's columns front[0, kept), one of each group, followed by the
// rest of their groups; returns the new end.
inline Index expandRepeats(Index kept, std::int32_t* front, const Index* next)
{
    Index f = kept;
    for (Index p = 0; p < kept; ++p)
        for (Index j = next[front[p]]; j != NO_COLUMN; j = next[j])
            front[f++] = j;
    return f;
}

} // namespace front

#endif
