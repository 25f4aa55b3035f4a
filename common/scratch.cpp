// The plug-ins' scratch allocator: the C library's, which returns null when
// it cannot allocate. Tests link their own definitions in place of this file
// to refuse scratch on demand.
#include "scratch.h"

#include <cstdlib>

void* takeScratch(std::size_t bytes) { return bytes > 0 ? std::malloc(bytes) : nullptr; }

void freeScratch(void* scratch) { std::free(scratch); }
