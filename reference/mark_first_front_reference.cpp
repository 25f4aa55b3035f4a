// The straightforward first-front marking, kept as the reference that the
// shipped kernel must match exactly. Used only by tests and benchmarks.
#include "reference_kernels.h"

// x >= other in all M rows and x <= other in fewer than M. Both comparisons
// are ordered, so a row holding a NaN in either column counts for neither,
// and -0 equals +0.
bool reference::dominates(std::int32_t M, const double* other, const double* x)
{
    std::int32_t atLeast = 0;
    std::int32_t atMost = 0;
    for (std::int32_t k = 0; k < M; ++k) {
        if (x[k] >= other[k])
            ++atLeast;
        if (x[k] <= other[k])
            ++atMost;
    }
    return atLeast == M && atMost < M;
}

void reference::markFirstFront(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    for (std::int32_t i = 0; i < N; ++i) {
        front[i] = i + 1;
        // Without rows no column dominates another; skipping the scan also
        // keeps a negative M from forming offsets.
        if (M <= 0)
            continue;
        const double* x = columnOf(objectives, M, i);
        for (std::int32_t j = 0; j < N; ++j) {
            if (j != i && reference::dominates(M, columnOf(objectives, M, j), x)) {
                front[i] = NO_COLUMN;
                break;
            }
        }
    }
}
