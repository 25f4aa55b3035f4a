// The kernel's regime thresholds as settings, for tests that reach each
// regime with small arrays. The shipped entries run with the defaults.
#ifndef CONEFRONT_FRONT_TUNING_H
#define CONEFRONT_FRONT_TUNING_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"
#include "front_presort.h"

struct FrontTuning {
    front::PresortLimits presort;
};

// markFirstFrontWithScratch with these settings in place of the defaults.
void markFirstFrontTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front,
                         void* scratch, std::size_t scratchBytes, const FrontTuning& tuning);

#endif
