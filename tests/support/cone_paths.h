// Runs selectInCone on one path of the kernel's table as tests run it:
// with scratch of the size the path asks for, taken here, so that the paths
// that use scratch (the index) are the ones under test and not their
// fallback.
#ifndef CONEFRONT_CONE_PATHS_H
#define CONEFRONT_CONE_PATHS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cone_scan.h"

inline void selectInConeLending(const conescan::Path& path, std::int32_t M, std::int32_t N, std::int32_t* picks,
                                ColumnMatrix objectives, ColumnMatrix directions, const double* ideal,
                                const double* nadir, double maxAngle,
                                conescan::AcosFunction acos = conescan::libraryAcos)
{
    const std::size_t bytes = path.scratchBytes != nullptr ? path.scratchBytes(M, N) : 0;
    std::vector<float> scratch(bytes / sizeof(float) + 1);
    conescan::selectInConeOn(path, M, N, picks, objectives, directions, ideal, nadir, maxAngle,
                             bytes > 0 ? scratch.data() : nullptr, bytes, acos);
}

#endif
