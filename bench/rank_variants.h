// frontrank's paths by name, for benchmarks that time each one forced beside
// the kernel's own choice: the scratch path with a RankTuning, given exactly
// the bytes it needs, or the path without scratch. A new variant is one line
// of RANK_VARIANTS (with a function returning its settings, where the
// settings are new).
#ifndef CONEFRONT_RANK_VARIANTS_H
#define CONEFRONT_RANK_VARIANTS_H

#include <cstdint>
#include <vector>

#include "rank_fronts.h"
#include "rank_tuning.h"

namespace rankvariants {

using RankKernel = std::int32_t (*)(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                                    std::int32_t count);

// The scratch path with the settings that Tune returns.
template <RankTuning (*Tune)()>
std::int32_t rankTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, std::int32_t count)
{
    std::vector<unsigned char> scratch(rankScratchBytes(N, M));
    return rankFrontsTuned(N, M, objectives, ranks, count, scratch.data(), scratch.size(), Tune());
}

// Four rows and more: one many-row path forced.
template <RankTuning::ManyRows Path>
RankTuning manyRows()
{
    RankTuning t;
    t.manyRows = Path;
    return t;
}

inline RankTuning defaults() { return RankTuning(); }

// Peeling with a fixed budget of 8 N columns looked at, and no hand-over
// after small fronts.
inline RankTuning peelBudget8()
{
    RankTuning t;
    t.peelBudget = 8;
    return t;
}

// No small path: peeling from the first column, whatever N.
inline RankTuning noSmallPath()
{
    RankTuning t;
    t.smallBelow = 0;
    return t;
}

// Three rows: the sweep without a limit on its moves, or handing over to
// divide and conquer at its first step moved.
template <std::int32_t Moves>
RankTuning sweepMoves()
{
    RankTuning t;
    t.sweepMoves = Moves;
    return t;
}

struct RankVariant {
    const char* name;
    RankKernel rank;
};

inline constexpr RankVariant RANK_VARIANTS[] = {
    {"rank_exact_scratch", &rankTuned<&defaults>},
    {"rank_no_scratch", &rankFronts},
    {"rank_peel", &rankTuned<&manyRows<RankTuning::ManyRows::Peel>>},
    {"rank_divide", &rankTuned<&manyRows<RankTuning::ManyRows::Divide>>},
    {"rank_peel_budget_8", &rankTuned<&peelBudget8>},
    {"rank_no_small_path", &rankTuned<&noSmallPath>},
    {"rank_sweep_unlimited", &rankTuned<&sweepMoves<-1>>},
    {"rank_sweep_hands_over", &rankTuned<&sweepMoves<0>>},
};

} // namespace rankvariants

#endif
