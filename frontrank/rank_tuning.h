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
// | divide        | M = 3, past sweepMoves' budget  | O(G log^2 G)                          |
// | divide        | M >= 4, N < smallBelow          | O(G log^(M-1) G)                      |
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
    // a budget, or divide and conquer from the start.
    enum class ManyRows { Choose, Peel, Divide };
    ManyRows manyRows = ManyRows::Choose;

    // Peeling hands what is left to divide and conquer once its filters
    // have looked at more than B N columns, B the bits of N (about log2 N,
    // what divide and conquer's sort alone compares), or two fronts in a
    // row held fewer than B columns; peelBudget >= 0 sets B instead, without
    // the second test (0: straight after front 1). Few fronts peel fast and
    // divide slowly, many fronts the other way round: `frontrank_paths
    // uniform,mixed,few-values,low-dim 4,8 1000,10000,100000 8::: 16:::`
    // gave for B = bits of N against a fixed 8 and 16 uniform M = 4 at 10^5
    // 108 ms against 220 ms and 110 ms, low-dim 0.94 to 0.97 (8) and 0.99
    // to 1.28 (16) of B's time, the others 0.91 to 1.03. The two small fronts:
    // `frontrank_paths two-chains,chain,low-dim,uniform 4,8,15 1000,10000`
    // before and after: two chains at M = 4 and 8 232 to 464 us at 10^3
    // columns (3.9 to 7.2 ms at 10^4) without it, 67 to 133 us (0.8 to 1.9
    // ms) with it (M = 15: 206 us, 3.2 ms), divide and conquer alone 30 to
    // 96 us (0.35 to 1.6 ms), moocore 1.4 to 3.7 ms (140 to 366 ms); chains
    // 0.8 to 0.9 of their time; low-dim and uniform unchanged (no front of
    // fewer than B columns). On the optimisers' P1000 populations and
    // unions, M = 4..15 (368 files, `optimiser_fronts --only frontrank
    // --select P1000-,-pop- --variant rank_divide,rank_peel`, and -union-),
    // the choice took 0.08 to 1.38 of divide and conquer's time, median 0.17
    // and 0.19, and 0.35 to 3.14 of peeling's without a budget, median 0.85
    // and 0.88.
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

    // Below this many columns the kernel's choice is divide and conquer
    // from the start, a sort and no filter's set-up: `frontrank_paths
    // uniform,front,mixed,few-values,low-dim,two-chains 4,5,8,15
    // 250,300,350,450 :::0` (:::0: peeling from the first column) gave
    // divide and conquer 0.12 to 0.96 of peeling's time on every kind at 250
    // and 300 columns, 0.12 to 2.4 at 350, up to 3.2 at 450. With four rows
    // a binary search over fronts kept in blocks (Zhang et al. 2015) took
    // 0.44 to 0.76 of divide and conquer's time on uniform and low-dim data
    // there but 1.05 to 1.53 on the others, and 1.30 to 1.35 of moocore's on
    // front data (divide and conquer 0.88): it was dropped.
    std::int32_t smallBelow = 320;

    // Three rows: the sweep hands over to divide and conquer once its
    // staircases have moved more than sweepMoves B N steps, B the bits of N
    // (< 0: never). On a front whose rows 1 and 2 lie on a line, row 0
    // uniform, 3000 to 10^5 columns, 32, 64, 128 and 256 took at worst 2.0,
    // 2.3, 1.66 and 2.0 times the faster of either alone (taskset -c 2); the
    // 320 three-row optimiser files move at most 2.7 B N (wfg8 union g100).
    std::int32_t sweepMoves = 128;
};

// Divide and conquer compares the pairs of sets deeper than this in its
// recursion, so that its stack stays bounded whatever the ties; splits
// nearly halve a set, so on data measured it never gets near.
constexpr std::int32_t DIVIDE_DEPTH = 200;

// rankFrontsWithScratch with these settings in place of the defaults.
std::int32_t rankFrontsTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                             std::int32_t count, void* scratch, std::size_t scratchBytes, const RankTuning& tuning);

#endif
