// The kernel's regime thresholds as settings, for tests that reach each
// regime with small arrays. The shipped entries run with the defaults. Which
// path serves where, and what each costs, is the table at the head of
// front_many_rows.h; bench/frontmark_paths times each path forced on and off
// (its last run, with the commands, in bench/frontmark_paths_results.md).
// Each path kept wins by 15 % or more somewhere on that run's grid (the
// eight kinds, M = 4..10, N = 10^3..10^5, and the shapes): the block filter
// 2.13x (uniform, M = 10, 10^3), the signature filter 14.2x (nan, M = 8,
// 10^4), and past eight rows in place of the box tree 2.14x (front, M = 10,
// 10^5), before the box tree 4.59x (mixed, M = 8, 10^5) and before the
// pivot tree 2.22x (mixed, M = 5, 10^5), the pivot tree 1.21x (half-copies,
// M = 4, 10^5), the glance 91.2x (anti-correlated, M = 5, 10^5), divide and
// conquer on ranks 4.34x and its tables 2.05x (few-values, M = 8, 10^5).
//
// Three rows (front_sweeps.h, settings in PresortLimits), measured with the
// kernel before and after side by side in one process (the old objects
// renamed), taskset -c 6, 7 samples a point: records sorted into a second
// array at every size, against in place from 2^18 columns: the eight kinds
// at 3 * 10^5 and 10^6 columns 1.01 to 1.62 times as fast (the in-place
// sort, its ranking and packing were removed). The staircase in blocks of
// staircaseWidth = 64 steps: its sweep alone (no hand-over) took 35.5 us on
// nsga2-wfg8-M3-P1000-union-g100 against 42.1 with 32 and 44.8 with 16, on
// nsga2-dtlz2-M3-P1000-pop-g100 18.2 against 19.4 and 23.4. At most
// staircaseBlocks = 1024 blocks: with 256, nsga2-dtlz5-M3-P1000-archive
// (8,676 steps) filled them and took 1.15 times the time of the kernel
// before, with 1024 0.86. The last step tested first: the sweep alone on
// nsga2-dtlz5-M3-P100-archive 265 us against 385 without. The hand-over
// once front columns not past the last step pass 32 + p / 4 of p records:
// without it, concave fronts (nsga2-wfg8-M3-P1000-union-g100) took 1.7
// times the time of the kernel before; with 32 + p / 8,
// moead-dtlz2-M3-P1000-union-g10 and nsga2-wfg2-M3-P1000-pop-g10 took 1.18
// and 1.19 times the time with 32 + p / 4.
#ifndef CONEFRONT_FRONT_TUNING_H
#define CONEFRONT_FRONT_TUNING_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"
#include "front_pivots.h"
#include "front_presort.h"

namespace front {

// A column's worth of values read by the box tree costs about this many
// words ANDed by the signature filter: on uniform data, M = 20, N = 10^5
// (bench/frontmark_paths' shape, one pinned run), the tree took 0.67 s for
// 7.8e7 reads (8.6 ns each) before its budget ran out, the filter 0.20 s for
// the rest, at most 7.8e7 words (2.6 ns or more each): 3.3 or more, taken
// as 4.
constexpr double BOX_READS_PER_WORD = 4.0;

} // namespace front

struct FrontTuning {
    front::PresortLimits presort;
    // Four rows and more: up to smallUpTo candidates each is tested against
    // the front before it (front_tree.h), with or without scratch (0: none
    // but an empty set). `taskset -c 3 build-bench/bench/frontmark_small
    // --repetitions 7` (M = 4..20, populations of three kinds), the other
    // paths' time (with the scratch they require) over its: N = 256 1.09 to
    // 1.88, median 1.48; N = 384 0.84 to 1.65, median 1.20; 512 0.67 to 1.66.
    // On the optimisers' P1000 populations and unions, M = 4..15 (368 files,
    // `optimiser_fronts --only frontmark --select P1000-,-pop- --variant
    // small_always`, and -union-), the kernel took 0.05 to 0.99 of the small
    // path's time at every size, median 0.23 (N = 1000) and 0.18 (2000).
    std::int32_t smallUpTo = 256;
    // Many rows, with scratch: the columns of the sample that decides
    // between the box tree and divide and conquer, and the column tests per
    // leaf of the sample's tree past which divide and conquer is taken (0:
    // always; infinite: never).
    // The columns of a first glance that can show at once that boxes will
    // not prune (0 or 1: no glance).
    std::int32_t glanceColumns = 256;
    std::int32_t sampleColumns = 4096;
    double divideAbove = 165.0;
    // Divide and conquer: on ranks where every row has few distinct values
    // (else on a copy of the values), deciding a set at once by a table where
    // the table's cells times the rows it spans are at most tableWork per
    // column decided (0: no tables).
    bool divideByRanks = true;
    double tableWork = 32.0;
    // Divide and conquer tests small sets pair by pair (false: only single
    // columns, so that small arrays reach its splits and tables).
    bool divideDirect = true;
    // Many rows, with scratch: up to filterUpTo candidates the block filter
    // runs first; once it keeps filterKept it may stop where nearly every
    // candidate is kept (0: no filter), and it stops once its block tests
    // pass filterTests per candidate. It sorts two runs of filterRun
    // candidates first and judges a run of them at a time (0: the measured
    // run; fewer, so that a few columns reach its later sort and its stops).
    std::int32_t filterUpTo = 4096;
    std::int32_t filterKept = 128;
    std::int32_t filterTests = 16;
    std::int32_t filterRun = 0;
    // Many rows, with scratch: up to pivotRows rows the pivot tree
    // (front_pivots.h) decides what the block filter leaves, in place of the
    // sample and the box tree, where the running pivot dropped at least
    // pivotDropped of the NaN-free columns (0: unless the glance has taken
    // divide and conquer); it decides sets of at most pivotLeaf columns pair
    // by pair (1: none, so that a few columns reach its groups and searches),
    // as it does the sets pivotDepth levels down (at most PIVOT_DEPTH; fewer,
    // so that small arrays reach that bound).
    std::int32_t pivotRows = 5;
    double pivotDropped = 1.0 / 512;
    std::int32_t pivotLeaf = front::PIVOT_LEAF;
    std::int32_t pivotDepth = front::PIVOT_DEPTH;
    // It gives up where a set at that depth holds more than pivotDeepPairs
    // columns, and what it has not marked goes on to the sample.
    std::int32_t pivotDeepPairs = front::PIVOT_DEEP_PAIRS;
    // Many rows, with scratch: past the block filter's candidates, the
    // signature filter decides all up to signaturesUpTo, and past that
    // where the sample's box tree does not prune or its front share projects
    // at most signatureWords words ANDed per candidate (negative: the filter
    // never decides all, each time on divide and conquer's budget, judged
    // every signatureWindow candidates); where the block filter stops,
    // it decides the rest from signaturesAfterFilter on (below, the box
    // tree, whose setup costs less). signaturesAfterFilter: from 1024 to
    // 512, the filter took 0.44-0.87 of the box tree's time at N = 1000 on
    // uniform, front, concave, half-copies and nan data, M = 4..10 (taskset -c 9
    // bench/frontmark_paths --rows 4,6,8,10 --columns 300,1000,3000
    // --variants signatures_after_filter_always); against 0, 512 is up to
    // 1.17 times as fast at N = 300 (half-copies, M = 10) and 0.87 at
    // N = 1000 (uniform, M = 20) (--columns 300,600, same run conditions).
    std::int32_t signaturesUpTo = 16384;
    std::int32_t signaturesAfterFilter = 512;
    // Where the running pivot dropped less than fewDropped of the NaN-free
    // columns (most lie near the front), the block filter serves only up to
    // signaturesFrom candidates, and past signaturesUpTo, where the pivot
    // tree serves, the signature filter goes first on signatureAttempt words
    // ANDed per candidate, a full test counted as a word (negative: not at
    // all), as it does before the box tree. Measured (`frontmark_paths`,
    // kinds and low-dimensional fronts, M = 4..8, 2500 to 3 x 10^5 columns):
    // 1/128 for the attempt took up to 1.49 times as long (mixed, M = 4,
    // 3 x 10^4); 64 words for it ran alike (0.90-1.01), for the one before
    // the box tree up to 4.7 times as long (mixed, M = 8, 10^5); a cap of
    // 131,072 candidates on both gained at most 8 %.
    double fewDropped = 1.0 / 16;
    std::int32_t signaturesFrom = 2048;
    std::int32_t signatureAttempt = 128;
    double signatureWords = 200;
    // Past the sample, more rows than boxRows go to the signature filter
    // unless the sample's tree tested a leaf against at most one other on
    // average (`taskset -c 9 build-bench/bench/frontmark_paths --rows
    // 8,9,10,12 --columns 30000,100000 --variants boxes_at_every_row_count`):
    // the filter took 0.23-0.57 of the tree's time from M = 9 to 30 (samples
    // of 44-166 tests a leaf), 0.47-1.19 at M = 8; low-dimensional fronts
    // (16) keep the tree, 0.10 of the filter's time at M = 15, 10^5.
    std::int32_t boxRows = 8;
    // Where the sample projects more words than that, the signature filter
    // goes before the box tree on signatureAttempt words per candidate,
    // giving up early once the last signatureWindow candidates' rate of
    // words would pass that (so on each budget of the filter).
    std::int32_t signatureWindow = 1024;
    // The budgets of the signature filter (divide and conquer's bound) and of
    // the box tree (the filter's projected words) times this (0: each spent
    // at once, so that small arrays reach every hand-over).
    double budgetScale = 1.0;
};

// markFirstFrontWithScratch with these settings in place of the defaults.
void markFirstFrontTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front, void* scratch,
                         std::size_t scratchBytes, const FrontTuning& tuning);

#endif
