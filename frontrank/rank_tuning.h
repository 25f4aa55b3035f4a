// The ranking kernel's settings: the choice of path, for tests and
// benchmarks that run each path on the same data, and the constants of the
// paths, each with the measurement it comes from. The shipped entries run
// with the defaults.
//
// The paths, by regime (N columns, M rows, f fronts, G groups of equal
// columns), every one giving the same result:
//
// | path          | regime                          | cost                                  |
// |---------------|---------------------------------|---------------------------------------|
// | pairwise      | no scratch                      | O(f N^2 M)                            |
// | sweep         | M = 1, 2, 3                     | O(N log N) (M = 3: + staircase moves) |
// | blocks        | M >= 4, N < BLOCKS_BELOW        | O(N log f) front tests, each O(N M)   |
// | peeling       | M >= 4: front by front, until   | markFirstFront per front, over at     |
// |               | its filters have looked at      | most (B + 1) N columns in all         |
// |               | B N columns, B ~ log2 N         |                                       |
// | divide        | what peeling leaves             | O(G log^(M-1) G)                      |
#ifndef CONEFRONT_RANK_TUNING_H
#define CONEFRONT_RANK_TUNING_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"

struct RankTuning {
    // Four rows and more, with scratch: the kernel's choice, peeling without
    // a budget, divide and conquer from the start, or the blocks (below
    // BLOCKS_BELOW columns; from there on the kernel's choice).
    enum class ManyRows { Choose, Peel, Divide, Blocks };
    ManyRows manyRows = ManyRows::Choose;

    // Peeling hands what is left to divide and conquer once its filters
    // have looked at more than peelBudget N columns, or where it is negative
    // B N, B the bits of N (about log2 N). 0: straight after front 1.
    // TODO(origin)
    std::int32_t peelBudget = -1;

    // Divide and conquer compares the pairs of a set to settle of at most
    // divideLeaf groups, and of two sets to carry with at most
    // divideLeafPairs pairs. TODO(origin)
    std::int32_t divideLeaf = 64;
    std::int64_t divideLeafPairs = 4096;

    // Below this many columns (at most BLOCKS_BELOW), the kernel's choice
    // takes the blocks with four rows, divide and conquer from the start
    // with more. TODO(origin)
    std::int32_t smallBelow = 512;
};

// The blocks' scratch is kept for sets below this many columns.
constexpr std::int32_t BLOCKS_BELOW = 512;

// Divide and conquer compares the pairs of sets deeper than this in its
// recursion, so that its stack stays bounded whatever the ties; splits
// nearly halve a set, so on data measured it never gets near.
constexpr std::int32_t DIVIDE_DEPTH = 200;

// rankFrontsWithScratch with these settings in place of the defaults.
std::int32_t rankFrontsTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                             std::int32_t count, void* scratch, std::size_t scratchBytes, const RankTuning& tuning);

#endif
