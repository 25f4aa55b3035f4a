// Carving a gateway-lent scratch block into the arrays a kernel's path uses.
#ifndef CONEFRONT_SCRATCH_LAYOUT_H
#define CONEFRONT_SCRATCH_LAYOUT_H

#include <cstddef>
#include <cstdint>

// The first address of `scratch` aligned for T: each path's scratch size
// allows alignof(T) bytes of padding before its first array.
template <class T>
unsigned char* alignedFor(void* scratch)
{
    auto address = reinterpret_cast<std::uintptr_t>(scratch);
    address = (address + alignof(T) - 1) / alignof(T) * alignof(T);
    return reinterpret_cast<unsigned char*>(address);
}

// The next n entries of type T at `at`, which moves past them.
template <class T>
T* take(unsigned char*& at, std::size_t n)
{
    T* block = reinterpret_cast<T*>(at);
    at += n * sizeof(T);
    return block;
}

#endif
