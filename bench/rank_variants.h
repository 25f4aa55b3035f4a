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

struct RankVariant {
    const char* name;
    RankKernel rank;
};

inline constexpr RankVariant RANK_VARIANTS[] = {
    {"rank_exact_scratch", &rankTuned<&defaults>},
    {"rank_no_scratch", &rankFronts},
    {"rank_peel", &rankTuned<&manyRows<RankTuning::ManyRows::Peel>>},
    {"rank_one_pass", &rankTuned<&manyRows<RankTuning::ManyRows::OnePass>>},
    {"rank_one_pass_small_leaves", &rankTuned<&manyRows<RankTuning::ManyRows::OnePassSmallLeaves>>},
    {"rank_blocks", &rankTuned<&manyRows<RankTuning::ManyRows::Blocks>>},
};

} // namespace rankvariants

#endif
