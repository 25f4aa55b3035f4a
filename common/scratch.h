// Scratch memory that a gateway lends its kernel for one call. It comes
// from an allocator that reports failure by returning null, unlike the
// host's mxMalloc, which ends the call instead: a call that the kernel can
// serve without scratch must never fail for want of it. The gateway makes no
// host call between taking scratch and freeing it, so an error raised by the
// host can never leave it behind.
#ifndef CONEFRONT_SCRATCH_H
#define CONEFRONT_SCRATCH_H

#include <cstddef>

// At least `bytes` bytes aligned for any scalar type, or null when they
// cannot be had (or `bytes` is 0).
void* takeScratch(std::size_t bytes);

// Gives back what takeScratch returned; null does nothing.
void freeScratch(void* scratch);

#endif
