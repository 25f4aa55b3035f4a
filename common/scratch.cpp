// The plug-ins' scratch allocator: the C library's, which returns null when
// it cannot allocate. Tests link their own definitions in place of this file
// to refuse scratch on demand.
#include "scratch.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* takeScratch(std::size_t bytes)
{
    void* scratch = bytes > 0 ? std::malloc(bytes) : nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Blocks from 4 MiB (NumPy's bound for the same advice) are asked for
    // huge pages, where the system gives them on request: the kernels reach
    // large scratch out of order, and with 4 KiB pages the misses in the
    // address translation cost up to a sixth of a call (Octave, taskset -c 10,
    // uniform data: frontrank on 2 x 10^6 and 2 x 3 * 10^6 0.83 of the time
    // without, frontmark on 5 x 10^6 0.86, others 0.97 to 1.02). The advice
    // is a hint: its failure changes nothing.
    if (scratch != nullptr && bytes >= (std::size_t(4) << 20)) {
        const std::uintptr_t page = 4096;
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(scratch);
        const std::uintptr_t first = (start + page - 1) / page * page;
        madvise(reinterpret_cast<void*>(first), start + bytes - first, MADV_HUGEPAGE);
    }
#endif
    return scratch;
}

void freeScratch(void* scratch) { std::free(scratch); }
