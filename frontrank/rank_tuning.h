// The ranking kernel's choice of path as a setting, for tests and benchmarks
// that run each path on the same data. The shipped entries run with the
// defaults.
#ifndef CONEFRONT_RANK_TUNING_H
#define CONEFRONT_RANK_TUNING_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"

struct RankTuning {
    // Four rows and more, with scratch: peeling front by front, one pass
    // with the tree, the same with leaves of SMALL_TREE_LEAF groups, one
    // pass with the blocks (below BLOCKS_BELOW columns; from there on, the
    // tree), or the choice among them that the kernel makes.
    enum class ManyRows { Choose, Peel, OnePass, OnePassSmallLeaves, Blocks };
    ManyRows manyRows = ManyRows::Choose;
};

// rankFrontsWithScratch with these settings in place of the defaults.
std::int32_t rankFrontsTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                             std::int32_t count, void* scratch, std::size_t scratchBytes, const RankTuning& tuning);

#endif
