// The straightforward front ranking, kept as the reference that the shipped
// kernel must match exactly: fronts are peeled one at a time, each the set
// of columns that no column still unranked dominates. Used only by tests
// and benchmarks.
#include "reference_kernels.h"

#include <limits>
#include <vector>

std::int32_t reference::rankFronts(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                                   std::int32_t count)
{
    const std::int32_t unranked = std::numeric_limits<std::int32_t>::max();
    if (N <= 0)
        return 0;
    for (std::int32_t j = 0; j < N; ++j)
        ranks[j] = unranked;
    std::int32_t ranked = 0;
    std::int32_t front = 0;
    while (ranked < count && ranked < N) {
        ++front;
        // Decided against the columns unranked before this front, then ranked.
        std::vector<std::int32_t> joins;
        for (std::int32_t i = 0; i < N; ++i) {
            if (ranks[i] != unranked)
                continue;
            bool dominated = false;
            // Without rows no column dominates another; skipping the scan
            // also keeps a negative M from forming offsets.
            for (std::int32_t j = 0; j < N && M > 0 && !dominated; ++j)
                dominated = j != i && ranks[j] == unranked
                            && reference::dominates(M, columnOf(objectives, M, j), columnOf(objectives, M, i));
            if (!dominated)
                joins.push_back(i);
        }
        for (std::int32_t i : joins)
            ranks[i] = front;
        ranked += static_cast<std::int32_t>(joins.size());
    }
    return front;
}
