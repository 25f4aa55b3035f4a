// frontmark's paths, one table for tests and benchmarks alike: the entry
// without scratch, the kernel as the plug-in runs it, the scratch path with
// exactly the bytes it needs, and forced fallbacks (too little scratch, for
// four rows and more the small path or the k-d tree at every size, the
// presorts by comparisons alone, the presorts' narrow and two-pass bins on
// small arrays, three rows without the staircase or on a tiny one, for
// many rows the box tree or divide and conquer alone, the latter also on
// values where ranks would do, on ranks without tables and
// with a table wherever one fits, and each of these splitting the sets it
// would test pair by pair; the choice without its first glance or
// from small samples; the block filter alone or handing over early, also
// in short runs, or out of tests; the pivot tree wherever it serves, alone,
// splitting down to single columns, or two levels deep at most; the
// signature filter alone, after the block filter, before the pivot tree,
// after a small sample or before the box tree on a budget, or a small one;
// the signature filter and the box tree out of budget at once, handing over,
// and the filter where a sample shows boxes do not prune or past the box
// tree's rows).
// Every variant must give markFirstFront's result.
#ifndef CONEFRONT_FRONT_VARIANTS_H
#define CONEFRONT_FRONT_VARIANTS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "front_tuning.h"
#include "mark_first_front.h"

namespace variants {

using FrontKernel = void (*)(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front);

// Scratch as the plug-in takes it: the advised bytes from an allocator that
// reports failure, the path without scratch when none is advised or had.
inline void markAsThePluginDoes(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    const std::size_t bytes = frontScratchAdvised(N, M);
    void* scratch = bytes > 0 ? std::malloc(bytes) : nullptr;
    markFirstFrontWithScratch(N, M, objectives, front, scratch, scratch != nullptr ? bytes : 0);
    std::free(scratch);
}

// The scratch path with `tuning`, given exactly the bytes it needs (minus
// `shortBy`) in a heap block of its own, so that a sanitizer sees any access
// past it.
// The small path is left out, so that fixtures of a few hundred columns
// reach the path that `tuning` forces.
inline void markTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front, FrontTuning tuning,
                      bool scratch, std::size_t shortBy = 0)
{
    const std::size_t required = frontScratchRequired(N, M);
    const std::size_t bytes = scratch && required >= shortBy ? required - shortBy : 0;
    std::vector<unsigned char> block(bytes);
    tuning.smallUpTo = 0;
    markFirstFrontTuned(N, M, objectives, front, bytes > 0 ? block.data() : nullptr, bytes, tuning);
}

// Four rows and more, without scratch: the small path at every size, or the
// k-d tree at every size.
template <std::int32_t SmallUpTo>
void markWithoutScratchSmallUpTo(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    FrontTuning t;
    t.smallUpTo = SmallUpTo;
    markFirstFrontTuned(N, M, objectives, front, nullptr, 0, t);
}

inline void markWithExactScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    markTuned(N, M, objectives, front, FrontTuning(), true);
}

inline void markWithTooLittleScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    markTuned(N, M, objectives, front, FrontTuning(), true, 1);
}

// Presorts by comparisons alone, at every size.
inline FrontTuning comparisonPresort()
{
    FrontTuning t;
    t.presort.binnedFrom = std::numeric_limits<std::int32_t>::max();
    t.presort.recordsBinnedFrom = std::numeric_limits<std::int32_t>::max();
    return t;
}

// Binned presorts from a few columns on, with bin keys as narrow as on
// sets of 2^17 or more columns and two distribution passes per bin; two-row
// records moved into runs of a few from 8 candidates on.
inline FrontTuning smallBins()
{
    FrontTuning t;
    t.presort.binnedFrom = 16;
    t.presort.keyBits = 22;
    t.presort.passBits = 3;
    t.presort.recordsBinnedFrom = 2;
    t.presort.recordsOrderedUpTo = 8;
    t.presort.recordsPerRun = 4;
    return t;
}

// Three rows: the logarithmic sweep always (no staircase), with the default bins or small ones, or a
// staircase of blocks of two steps, at most three of them, so that a few
// columns split, cover and free its blocks and outgrow it.
inline FrontTuning withoutStaircase(FrontTuning t)
{
    t.presort.staircaseBlocks = 0;
    return t;
}

inline FrontTuning noStaircase() { return withoutStaircase(FrontTuning()); }

inline FrontTuning smallBinsNoStaircase() { return withoutStaircase(smallBins()); }

inline FrontTuning shortStaircase()
{
    FrontTuning t;
    t.presort.staircaseWidth = 2;
    t.presort.staircaseBlocks = 3;
    return t;
}

// Many rows: the box tree for every column, or divide and conquer for
// every column, whatever the sample shows.
inline FrontTuning boxesOnly()
{
    FrontTuning t;
    t.divideAbove = std::numeric_limits<double>::infinity();
    t.filterKept = 0;
    t.boxRows = std::numeric_limits<std::int32_t>::max();
    return t;
}

inline FrontTuning divideOnly()
{
    FrontTuning t;
    t.divideAbove = 0.0;
    t.filterKept = 0;
    return t;
}

// Many rows: the block filter at every size, deciding everything; or
// stopping as soon as it may, so that the rest go on to the box tree or
// divide and conquer.
inline FrontTuning filterOnly()
{
    FrontTuning t;
    t.filterUpTo = std::numeric_limits<std::int32_t>::max();
    t.signaturesFrom = std::numeric_limits<std::int32_t>::max();
    t.filterKept = std::numeric_limits<std::int32_t>::max();
    t.filterTests = std::numeric_limits<std::int32_t>::max();
    return t;
}

inline FrontTuning filterHandoff()
{
    FrontTuning t;
    t.filterUpTo = std::numeric_limits<std::int32_t>::max();
    t.signaturesFrom = std::numeric_limits<std::int32_t>::max();
    t.filterKept = 1;
    return t;
}

// The block filter with runs of four, so that a few columns reach its sort
// of the candidates past the first two runs, alone or stopping after a run;
// and stopping once its tests pass none per candidate (after two).
inline FrontTuning shortRuns(FrontTuning t)
{
    t.filterRun = 4;
    return t;
}

inline FrontTuning filterOnlyShortRuns() { return shortRuns(filterOnly()); }
inline FrontTuning filterHandoffShortRuns() { return shortRuns(filterHandoff()); }

inline FrontTuning filterOutOfTests()
{
    FrontTuning t;
    t.filterUpTo = std::numeric_limits<std::int32_t>::max();
    t.signaturesFrom = std::numeric_limits<std::int32_t>::max();
    t.filterTests = 0;
    return t;
}

// Many rows: the pivot tree for whatever the block filter leaves, at every
// row count it serves, with or without columns dropped by the running pivot
// and whatever a glance would show; without the block filter; or splitting
// sets down to single columns, so that a few columns reach its sort by
// mask, its groups and its searches.
inline FrontTuning pivotsAlways()
{
    FrontTuning t;
    t.pivotRows = std::numeric_limits<std::int32_t>::max();
    t.pivotDropped = 0.0;
    t.glanceColumns = 0;
    t.signaturesUpTo = 0;
    t.signatureWords = -1;
    return t;
}

inline FrontTuning pivotsOnly()
{
    FrontTuning t = pivotsAlways();
    t.filterKept = 0;
    return t;
}

inline FrontTuning pivotsSplitEarly()
{
    FrontTuning t = pivotsOnly();
    t.pivotLeaf = 1;
    return t;
}

// The pivot tree two levels deep at most, the sets below decided pair by
// pair, as the depth bound makes it on deeper trees.
inline FrontTuning pivotsShallow()
{
    FrontTuning t = pivotsSplitEarly();
    t.pivotDepth = 2;
    return t;
}

// The same, giving up wherever a set at that depth holds more than two
// columns, so that the sample and the box tree or divide and conquer decide
// what the tree left.
inline FrontTuning pivotsGiveUp()
{
    FrontTuning t = pivotsShallow();
    t.pivotDeepPairs = 2;
    return t;
}

// Many rows: the signature filter for every set of candidates it fits,
// without the block filter, the glance or the sample first; for what the
// block filter leaves when it stops early; before the pivot tree, out of
// words after a few columns, so that the tree takes the rest; or after a
// sample that is not every candidate, however large the front it shows.
inline FrontTuning signaturesOnly()
{
    FrontTuning t;
    t.filterUpTo = 0;
    t.divideAbove = std::numeric_limits<double>::infinity();
    t.pivotRows = 0;
    t.signaturesUpTo = std::numeric_limits<std::int32_t>::max();
    return t;
}

inline FrontTuning filterHandoffToSignatures()
{
    FrontTuning t = filterHandoff();
    t.pivotRows = 0;
    t.signaturesAfterFilter = 0;
    return t;
}

inline FrontTuning signaturesBeforePivots()
{
    FrontTuning t;
    t.filterUpTo = 0;
    t.glanceColumns = 0;
    t.pivotRows = std::numeric_limits<std::int32_t>::max();
    t.pivotDropped = 0.0;
    t.signaturesUpTo = 0;
    t.fewDropped = std::numeric_limits<double>::infinity();
    t.signatureAttempt = 1;
    return t;
}

inline FrontTuning signaturesAfterSample()
{
    FrontTuning t;
    t.filterUpTo = 0;
    t.glanceColumns = 0;
    t.sampleColumns = 64;
    t.pivotRows = 0;
    t.signaturesUpTo = 0;
    t.signatureWords = std::numeric_limits<double>::infinity();
    return t;
}

// The signature filter before the box tree on a budget of a few words a
// candidate, judged every 16 candidates: on some sets it decides all, on
// others it gives up and the box tree takes what it kept and the rest. The
// sample is smaller still, so that sets of a few dozen columns (the fuzz
// target's) are more than it and reach the filter.
inline FrontTuning signaturesBeforeBoxes()
{
    FrontTuning t = signaturesAfterSample();
    t.sampleColumns = 16;
    t.signatureWords = -1;
    t.signatureAttempt = 4;
    t.signatureWindow = 16;
    return t;
}

// The same on a budget of a word a candidate: it gives up on most sets, also
// on the few dozen columns of a fuzz input, where four words do not run out.
inline FrontTuning signaturesGiveUpBeforeBoxes()
{
    FrontTuning t = signaturesBeforeBoxes();
    t.signatureAttempt = 1;
    return t;
}

// The hand-overs on a budget: the signature filter that decides sets of up
// to signaturesUpTo, out of budget at once, leaves divide and conquer the
// rest; the box tree after a small sample, out of budget at once, leaves the
// signature filter and then divide and conquer the rest; a sample that
// shows at once that boxes do not prune sends every column to the filter.
inline FrontTuning signaturesOutOfBudget()
{
    FrontTuning t;
    t.filterUpTo = 0;
    t.glanceColumns = 0;
    t.pivotRows = 0;
    t.budgetScale = 0.0;
    return t;
}

inline FrontTuning boxesOutOfBudget()
{
    FrontTuning t = signaturesOutOfBudget();
    t.signaturesUpTo = 0;
    t.sampleColumns = 16;
    t.divideAbove = std::numeric_limits<double>::infinity();
    t.signatureWords = 0;
    t.signatureAttempt = -1;
    t.boxRows = std::numeric_limits<std::int32_t>::max();
    return t;
}

// Every row count past the box tree's and a sample of four leaves, whose
// tree tests a leaf against others on most sets of random columns, so that
// the filter decides what the sample leaves, whatever front it projects.
inline FrontTuning signaturesPastBoxRows()
{
    FrontTuning t = boxesOutOfBudget();
    t.budgetScale = 1.0;
    t.sampleColumns = 64;
    t.boxRows = 3;
    return t;
}

inline FrontTuning signaturesWhereBoxesDoNotPrune()
{
    FrontTuning t;
    t.filterUpTo = 0;
    t.glanceColumns = 0;
    t.pivotRows = 0;
    t.signaturesUpTo = 0;
    t.sampleColumns = 16;
    t.divideAbove = 1e-9;
    return t;
}

// The scratch path, given exactly the bytes it needs, with Tune's settings.
template <FrontTuning (*Tune)()>
void markWithScratchTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    markTuned(N, M, objectives, front, Tune(), true);
}

// Divide and conquer alone on copies of the values even where every row has
// few distinct values; on ranks with median splits only; on ranks with a
// table wherever one fits in the scratch.
inline FrontTuning divideOnValues()
{
    FrontTuning t = divideOnly();
    t.divideByRanks = false;
    return t;
}

inline FrontTuning divideWithoutTables()
{
    FrontTuning t = divideOnly();
    t.tableWork = 0.0;
    return t;
}

inline FrontTuning divideWithLargeTables()
{
    FrontTuning t = divideOnly();
    t.tableWork = std::numeric_limits<double>::infinity();
    return t;
}

// Divide and conquer splitting every set of two columns or more that it
// would test pair by pair, so that a few columns reach its median splits,
// row drops, two-row sweep and tables.
inline FrontTuning splitEarly(FrontTuning t)
{
    t.divideDirect = false;
    return t;
}

inline FrontTuning divideSplitEarly() { return splitEarly(divideOnly()); }
inline FrontTuning divideSplitEarlyOnValues() { return splitEarly(divideOnValues()); }
inline FrontTuning divideSplitEarlyWithoutTables() { return splitEarly(divideWithoutTables()); }
inline FrontTuning divideSplitEarlyWithLargeTables() { return splitEarly(divideWithLargeTables()); }

// Many rows: no first glance, so that the sample's tree alone chooses; and
// a small glance and sample, so that small sets reach the choice by a
// glance and by a sample that are not every candidate.
inline FrontTuning noGlance()
{
    FrontTuning t;
    t.glanceColumns = 0;
    return t;
}

inline FrontTuning smallSample()
{
    FrontTuning t;
    t.glanceColumns = 40;
    t.sampleColumns = 64;
    return t;
}

inline void markWithComparisonPresort(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    markTuned(N, M, objectives, front, comparisonPresort(), false);
}

inline void markWithSmallBins(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front)
{
    markTuned(N, M, objectives, front, smallBins(), false);
}

struct FrontVariant {
    const char* name;
    FrontKernel mark;
};

// "shipped" and "plugin" are what users run; the rest are forced paths.
inline constexpr FrontVariant FRONT_VARIANTS[] = {
    {"shipped", &markFirstFront},
    {"plugin", &markAsThePluginDoes},
    {"exact_scratch", &markWithExactScratch},
    {"too_little_scratch", &markWithTooLittleScratch},
    {"small_always", &markWithoutScratchSmallUpTo<std::numeric_limits<std::int32_t>::max()>},
    {"tree_always", &markWithoutScratchSmallUpTo<0>},
    {"comparison_presort", &markWithComparisonPresort},
    {"comparison_presort_scratch", &markWithScratchTuned<&comparisonPresort>},
    {"small_bins", &markWithSmallBins},
    {"small_bins_scratch", &markWithScratchTuned<&smallBins>},
    {"no_staircase", &markWithScratchTuned<&noStaircase>},
    {"small_bins_no_staircase", &markWithScratchTuned<&smallBinsNoStaircase>},
    {"short_staircase", &markWithScratchTuned<&shortStaircase>},
    {"boxes_only", &markWithScratchTuned<&boxesOnly>},
    {"divide_only", &markWithScratchTuned<&divideOnly>},
    {"divide_on_values", &markWithScratchTuned<&divideOnValues>},
    {"divide_without_tables", &markWithScratchTuned<&divideWithoutTables>},
    {"divide_with_large_tables", &markWithScratchTuned<&divideWithLargeTables>},
    {"divide_split_early", &markWithScratchTuned<&divideSplitEarly>},
    {"divide_split_early_on_values", &markWithScratchTuned<&divideSplitEarlyOnValues>},
    {"divide_split_early_without_tables", &markWithScratchTuned<&divideSplitEarlyWithoutTables>},
    {"divide_split_early_with_large_tables", &markWithScratchTuned<&divideSplitEarlyWithLargeTables>},
    {"no_glance", &markWithScratchTuned<&noGlance>},
    {"small_sample", &markWithScratchTuned<&smallSample>},
    {"filter_only", &markWithScratchTuned<&filterOnly>},
    {"filter_handoff", &markWithScratchTuned<&filterHandoff>},
    {"filter_only_short_runs", &markWithScratchTuned<&filterOnlyShortRuns>},
    {"filter_handoff_short_runs", &markWithScratchTuned<&filterHandoffShortRuns>},
    {"filter_out_of_tests", &markWithScratchTuned<&filterOutOfTests>},
    {"pivots_always", &markWithScratchTuned<&pivotsAlways>},
    {"pivots_only", &markWithScratchTuned<&pivotsOnly>},
    {"pivots_split_early", &markWithScratchTuned<&pivotsSplitEarly>},
    {"pivots_shallow", &markWithScratchTuned<&pivotsShallow>},
    {"pivots_give_up", &markWithScratchTuned<&pivotsGiveUp>},
    {"signatures_only", &markWithScratchTuned<&signaturesOnly>},
    {"signatures_after_filter", &markWithScratchTuned<&filterHandoffToSignatures>},
    {"signatures_before_pivots", &markWithScratchTuned<&signaturesBeforePivots>},
    {"signatures_after_sample", &markWithScratchTuned<&signaturesAfterSample>},
    {"signatures_before_boxes", &markWithScratchTuned<&signaturesBeforeBoxes>},
    {"signatures_give_up_before_boxes", &markWithScratchTuned<&signaturesGiveUpBeforeBoxes>},
    {"signatures_out_of_budget", &markWithScratchTuned<&signaturesOutOfBudget>},
    {"boxes_out_of_budget", &markWithScratchTuned<&boxesOutOfBudget>},
    {"signatures_where_boxes_do_not_prune", &markWithScratchTuned<&signaturesWhereBoxesDoNotPrune>},
    {"signatures_past_box_rows", &markWithScratchTuned<&signaturesPastBoxRows>},
};

// Each many-row path forced off, or forced on where it serves, for the
// ablation table (bench/frontmark_paths): a path stays where turning it off
// costs 15 % or more somewhere on that table's grid.
inline FrontTuning noBlockFilter()
{
    FrontTuning t;
    t.filterKept = 0;
    return t;
}

inline FrontTuning noSignatures()
{
    FrontTuning t;
    t.signaturesUpTo = 0;
    t.signaturesAfterFilter = std::numeric_limits<std::int32_t>::max();
    t.signatureAttempt = -1;
    t.signatureWords = -1;
    return t;
}

inline FrontTuning noPivots()
{
    FrontTuning t;
    t.pivotRows = 0;
    return t;
}

inline FrontTuning signaturesAfterFilterAlways()
{
    FrontTuning t;
    t.signaturesAfterFilter = 0;
    return t;
}

// The signature filter's attempts before the pivot tree (M <= pivotRows)
// and before the box tree (more rows) turned off.
inline FrontTuning noSignatureAttempts()
{
    FrontTuning t;
    t.signatureAttempt = -1;
    return t;
}

inline FrontTuning boxesAtEveryRowCount()
{
    FrontTuning t;
    t.boxRows = std::numeric_limits<std::int32_t>::max();
    return t;
}

inline constexpr FrontVariant PATH_VARIANTS[] = {
    {"no_scratch", &markFirstFront},
    {"no_block_filter", &markWithScratchTuned<&noBlockFilter>},
    {"no_signatures", &markWithScratchTuned<&noSignatures>},
    {"no_pivots", &markWithScratchTuned<&noPivots>},
    {"no_signature_attempts", &markWithScratchTuned<&noSignatureAttempts>},
    {"no_glance", &markWithScratchTuned<&noGlance>},
    {"signatures_after_filter_always", &markWithScratchTuned<&signaturesAfterFilterAlways>},
    {"boxes_only", &markWithScratchTuned<&boxesOnly>},
    {"boxes_at_every_row_count", &markWithScratchTuned<&boxesAtEveryRowCount>},
    {"divide_only", &markWithScratchTuned<&divideOnly>},
    {"divide_on_values", &markWithScratchTuned<&divideOnValues>},
    {"divide_without_tables", &markWithScratchTuned<&divideWithoutTables>},
    {"signatures_only", &markWithScratchTuned<&signaturesOnly>},
    {"no_staircase", &markWithScratchTuned<&noStaircase>},
};

} // namespace variants

#endif
