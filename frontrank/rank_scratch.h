// Carving a gateway-lent scratch block into the arrays a ranking path uses.
#ifndef CONEFRONT_RANK_SCRATCH_H
#define CONEFRONT_RANK_SCRATCH_H

#include <cstddef>

namespace ranking {

template <class T>
T* take(unsigned char*& at, std::size_t n)
{
    T* block = reinterpret_cast<T*>(at);
    at += n * sizeof(T);
    return block;
}

} // namespace ranking

#endif
