// frontrank's paths, one table for tests and the fuzz target alike: the
// entry without scratch, the scratch path with exactly the bytes it needs
// and with one byte too few (the fallback), and, with four rows and more,
// the scratch path forced to peeling front by front, to divide and conquer
// (its leaves as shipped, or of one group so that a few columns reach its
// splits and sweeps), or to peeling that hands over to it straight after
// front 1, and with three rows the sweep handing over to divide and conquer
// at its first step moved. Every variant must give rankFronts's result.
#ifndef CONEFRONT_RANK_VARIANTS_H
#define CONEFRONT_RANK_VARIANTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rank_fronts.h"
#include "rank_tuning.h"

namespace variants {

struct RankVariant {
    const char* name;
    enum class Scratch { None, Exact, OneByteShort } scratch;
    RankTuning::ManyRows manyRows; // Choose where the kernel decides
    std::int32_t peelBudget = -1;  // RankTuning::peelBudget; from 0 on, peeling also below smallBelow
    bool smallLeaves = false;      // divide and conquer's leaves of one group
    std::int32_t sweepMoves = -1;  // RankTuning::sweepMoves from 0 on (three rows)
};

// Below four rows the forced variants run the path that exact_scratch runs.
inline bool forcesManyRows(const RankVariant& variant)
{
    return variant.manyRows != RankTuning::ManyRows::Choose || variant.peelBudget >= 0 || variant.smallLeaves;
}

// Below or above three rows the variant that limits the three-row sweep
// runs the path that exact_scratch runs.
inline bool limitsSweep(const RankVariant& variant) { return variant.sweepMoves >= 0; }

// The path without scratch (also the fallback's) is quadratic per front.
inline bool runsWithoutScratch(const RankVariant& variant) { return variant.scratch != RankVariant::Scratch::Exact; }

inline constexpr RankVariant RANK_VARIANTS[] = {
    {"without_scratch", RankVariant::Scratch::None, RankTuning::ManyRows::Choose},
    {"exact_scratch", RankVariant::Scratch::Exact, RankTuning::ManyRows::Choose},
    {"too_little_scratch", RankVariant::Scratch::OneByteShort, RankTuning::ManyRows::Choose},
    {"peeling", RankVariant::Scratch::Exact, RankTuning::ManyRows::Peel},
    {"divide", RankVariant::Scratch::Exact, RankTuning::ManyRows::Divide},
    {"divide_small_leaves", RankVariant::Scratch::Exact, RankTuning::ManyRows::Divide, -1, true},
    {"peel_then_divide", RankVariant::Scratch::Exact, RankTuning::ManyRows::Choose, 0, true},
    {"sweep_hands_over", RankVariant::Scratch::Exact, RankTuning::ManyRows::Choose, -1, false, 0},
};

// Ranks on `variant`. Its scratch is a heap block of the bytes it is given,
// filled with 0xa5 and starting `offset` bytes into its allocation
// (misaligned unless a multiple of 8); where `scratchUntouched` is given it
// tells whether the block still holds only its fill afterwards.
inline std::int32_t rankOn(const RankVariant& variant, std::int32_t N, std::int32_t M, ColumnMatrix objectives,
                           std::int32_t* ranks, std::int32_t count, std::size_t offset = 0,
                           bool* scratchUntouched = nullptr)
{
    if (scratchUntouched != nullptr)
        *scratchUntouched = true;
    if (variant.scratch == RankVariant::Scratch::None)
        return rankFronts(N, M, objectives, ranks, count);
    const std::size_t required = rankScratchBytes(N, M);
    const std::size_t bytes =
        variant.scratch == RankVariant::Scratch::OneByteShort ? (required > 0 ? required - 1 : 0) : required;
    std::vector<unsigned char> block(offset + bytes, 0xa5);
    void* scratch = block.data() + offset;
    RankTuning tuning;
    tuning.manyRows = variant.manyRows;
    tuning.peelBudget = variant.peelBudget;
    if (variant.peelBudget >= 0)
        tuning.smallBelow = 0;
    if (variant.smallLeaves) {
        tuning.divideLeaf = 1;
        tuning.divideLeafPairs = 0;
    }
    tuning.sweepMoves = limitsSweep(variant) ? variant.sweepMoves : tuning.sweepMoves;
    const std::int32_t fronts = forcesManyRows(variant) || limitsSweep(variant)
                                    ? rankFrontsTuned(N, M, objectives, ranks, count, scratch, bytes, tuning)
                                    : rankFrontsWithScratch(N, M, objectives, ranks, count, scratch, bytes);
    if (scratchUntouched != nullptr)
        for (const unsigned char b : block)
            *scratchUntouched = *scratchUntouched && b == 0xa5;
    return fronts;
}

} // namespace variants

#endif
