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
// | blocks        | M = 4, N < smallBelow           | O(N log f) front tests, each O(N M)   |
// | divide        | M >= 5, N < smallBelow          | O(G log^(M-1) G)                      |
// | peeling       | M >= 4, from smallBelow on:     | markFirstFront per front, over at     |
// |               | front by front, until its       | most (B + 1) N columns in all         |
// |               | filters have looked at B N      |                                       |
// |               | columns, B ~ log2 N             |                                       |
// | divide        | what peeling leaves             | O(G log^(M-1) G)                      |
#ifndef CONEFRONT_RANK_TUNING_H
#define CONEFRONT_RANK_TUNING_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"

// Origins: bench/frontrank_paths on one core (taskset -c 7), medians of
// calls taking turns; figures as time over the choice's, or us.
struct RankTuning {
    // Four rows and more, with scratch: the kernel's choice, peeling without
    // a budget, divide and conquer from the start, or the blocks (below
    // BLOCKS_BELOW columns; from there on the kernel's choice).
    enum class ManyRows { Choose, Peel, Divide, Blocks };
    ManyRows manyRows = ManyRows::Choose;

    // Peeling hands what is left to divide and conquer once its filters
    // have looked at more than peelBudget N columns; where it is negative,
    // B N, B the bits of N (about log2 N, what divide and conquer's sort
    // alone compares). 0: straight after front 1. Few fronts peel fast and
    // divide slowly, many fronts the other way round: `frontrank_paths
    // uniform,mixed,few-values,two-chains,chain,low-dim 4,8 1000,10000,100000
    // 8::: 16:::` gave, against a fixed 8 N and 16 N, uniform M = 4 at 10^5
    // 108 ms against 218 ms (8 N) and 109 ms (16 N), and on two chains at
    // 10^4 3.6 to 7.1 ms against 2.3 to 4.7 (8 N) and 4.1 to 7.9 (16 N),
    // divide and conquer alone 0.35 to 1.2 ms, peeling alone 0.49 to 0.83 s.
    std::int32_t peelBudget = -1;

    // Divide and conquer compares the pairs of a set to settle of at most
    // divideLeaf groups, and of two sets to carry with at most
    // divideLeafPairs pairs: `frontrank_paths low-dim,uniform,two-chains
    // 5,15 1000,10000` with the settings :32:1024: :64:4096: :128:16384:
    // :256:65536: (forcing divide): 64 and 4096 took 0.79 to 0.97 of 32 and
    // 1024 on low-dim and uniform data, 0.93 to 1.07 on two chains; 128 and
    // 256 gained up to 0.65 on uniform data at M = 5 but lost up to 1.42 at
    // M = 15 and on two chains.
    std::int32_t divideLeaf = 64;
    std::int64_t divideLeafPairs = 4096;

    // Below this many columns (at most BLOCKS_BELOW) the kernel's choice is
    // the blocks with four rows and divide and conquer with more, a sort and
    // no filter's set-up: `frontrank_paths uniform,front,mixed,few-values,
    // low-dim 4,5,8,15 250,300,350,450 :::0` (peeling from the first
    // column) gave at 250 and 300 columns divide and conquer 0.3 to 0.9 of
    // peeling's time on every kind, at 350 0.4 to 1.7, at 450 up to 3.2 on
    // uniform, front and few-values data; with four rows the blocks took
    // 0.4 to 0.85 of divide and conquer's time on uniform, low-dim and two
    // chains data at 300 and 500 columns (front data 1.5).
    std::int32_t smallBelow = 320;
};

// The most columns for which the scratch holds the blocks' room (so that
// the blocks can serve smallBelow up to it); not a tuned value.
constexpr std::int32_t BLOCKS_BELOW = 512;

// Divide and conquer compares the pairs of sets deeper than this in its
// recursion, so that its stack stays bounded whatever the ties; splits
// nearly halve a set, so on data measured it never gets near.
constexpr std::int32_t DIVIDE_DEPTH = 200;

// rankFrontsWithScratch with these settings in place of the defaults.
std::int32_t rankFrontsTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                             std::int32_t count, void* scratch, std::size_t scratchBytes, const RankTuning& tuning);

#endif
