// Row counts known at compile time: the many-row paths' inner loops run over
// the rows, and with M a constant the compiler unrolls them and keeps their
// state in registers.
#ifndef CONEFRONT_FRONT_ROWS_H
#define CONEFRONT_FRONT_ROWS_H

#include <cstdint>
#include <type_traits>

namespace front {

template <std::int32_t Rows>
using RowsKnown = std::integral_constant<std::int32_t, Rows>;

// Calls f(RowsKnown<M>{}) for M from 4 to 10, f(RowsKnown<0>{}) for any
// other M (the callee then reads M at run time).
template <typename F>
decltype(auto) withRows(std::int32_t M, F&& f)
{
    switch (M) {
    case 4: return f(RowsKnown<4>{});
    case 5: return f(RowsKnown<5>{});
    case 6: return f(RowsKnown<6>{});
    case 7: return f(RowsKnown<7>{});
    case 8: return f(RowsKnown<8>{});
    case 9: return f(RowsKnown<9>{});
    case 10: return f(RowsKnown<10>{});
    default: return f(RowsKnown<0>{});
    }
}

} // namespace front

#endif
